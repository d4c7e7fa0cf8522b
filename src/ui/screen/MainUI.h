#pragma once
// The application-wide screen root: the load screen, the one alert box and the layer of
// rising texts, on the application's screen canvas.
#include <vector>

#include "core/IAppScreen.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class LoadScreen;
class Canvas;
class AllertUI;
class FloatTextUI;
class Button;

class MainUI : public Component, public IAppScreen {
  STK_COMPONENT(MainUI)

 public:
  static void Reflect(TypeBuilder<MainUI>& t);

  LoadScreen* loadScreen = nullptr;
  stk::AllertUI* AllertUI = nullptr;
  stk::FloatTextUI* FloatTextUI = nullptr;
  // The buttons over the level that a modal screen of the level covers: while one is open
  // they are not interactable (their disabled tint dims them like the screen under it).
  std::vector<Button*> coveredByModals;

  // The screen canvas on this object, taken at Init: its scale factor and display size.
  stk::Canvas* Canvas = nullptr;

  void Init() override;

  void ShowAlert(const std::string& text) override;
  void ShowFloatText(const std::string& text, glm::vec2 screenPoint) override;
  void HoldFloatTexts(const void* holder, bool held) override;
  void CoverForModal(const void* holder, bool covered) override;
  bool ModalOpen() const { return !_modalHolders.empty(); }
  stk::Canvas* ScreenCanvas() const override { return Canvas; }

 private:
  std::vector<const void*> _modalHolders;
};

}  // namespace stk
