#pragma once
// The application-wide screen root: the load screen, the one alert box and the layer of
// rising texts, on the application's screen canvas.
#include "core/IAppScreen.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class LoadScreen;
class Canvas;
class AllertUI;
class FloatTextUI;

class MainUI : public Component, public IAppScreen {
  STK_COMPONENT(MainUI)

 public:
  static void Reflect(TypeBuilder<MainUI>& t);

  LoadScreen* loadScreen = nullptr;
  stk::AllertUI* AllertUI = nullptr;
  stk::FloatTextUI* FloatTextUI = nullptr;

  // The screen canvas on this object, taken at Init: its scale factor and display size.
  stk::Canvas* Canvas = nullptr;

  void Init() override;

  void ShowAlert(const std::string& text) override;
  void ShowFloatText(const std::string& text, glm::vec2 screenPoint) override;
  void HoldFloatTexts(const void* holder, bool held) override;
  stk::Canvas* ScreenCanvas() const override { return Canvas; }
};

}  // namespace stk
