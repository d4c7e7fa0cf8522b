#pragma once
// The one alert box: a message near a screen position that grows and rises along two
// curves, then hides. A new message replaces the running one at once.
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class AllertUI : public Component {
  STK_COMPONENT(AllertUI)

 public:
  static void Reflect(TypeBuilder<AllertUI>& t);

  void Init();
  void Show(const std::string& text, glm::vec2 screenPos, float hideTime);
  void Hide();

  const std::string& ShownText() const { return text_; }
  bool IsShowing() const { return _hideCor.IsRunning(); }

 private:
  Routine C_Show(float hideTime);

  std::string text_;
  RoutineHandle _hideCor;
};

}  // namespace stk
