#pragma once
// The tutorial's text box: placed beside the thing to press, with a pivot that says which
// side of the point the box sits on.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class RectTransform;
class Text;

class TutorText : public Component {
  STK_COMPONENT(TutorText)

 public:
  static void Reflect(TypeBuilder<TutorText>& t);

  static TutorText* Instance;

  Text* textField = nullptr;
  // Screen widgets (paths in the loaded scenes) the box never covers when shown: the HUD
  // drawn above the tutorial. The box also stays inside the screen's safe rectangle.
  std::vector<std::string> keepClearOf;

  void Awake() override;
  void OnDestroy() override;

  void Show(const std::string& text, glm::vec3 pos, bool isWorld, glm::vec2 size, glm::vec2 pivot);
  void Hide();
  bool IsShown() const { return Object()->ActiveSelf(); }
  const std::string& Shown() const;

 private:
  RectTransform* _rect = nullptr;
};

}  // namespace stk
