#pragma once
// The one alert box: a message near a screen position that grows and rises along two
// curves over its showing time, then hides. A new message replaces the running one at once.
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/media/AnimationCurve.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Text;
class RectTransform;

class AllertUI : public Component {
  STK_COMPONENT(AllertUI)

 public:
  static void Reflect(TypeBuilder<AllertUI>& t);

  AnimationCurve scaleCurve = AnimationCurve::Linear(0, 1, 1, 1);  // uniform scale over 0..1
  AnimationCurve upCurve = AnimationCurve::Linear(0, 0, 1, 0);     // rise in canvas units
  Text* textField = nullptr;

  void Init();
  void Show(const std::string& text, glm::vec2 screenPos, float hideTime);
  void Hide();

  const std::string& ShownText() const;
  bool IsShowing() const { return _hideCor.IsRunning(); }

 private:
  float ScaleAt(float s) const;
  float UpAt(float s) const;
  void PlaceAt(glm::vec2 screenPos);
  void Apply(glm::vec2 start, float s);
  Routine C_Show(float hideTime);

  RoutineHandle _hideCor;
  RectTransform* _rect = nullptr;
};

}  // namespace stk
