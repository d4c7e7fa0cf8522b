#pragma once
// The application's screen as the town's rules use it: the alert box, the layer of rising
// texts and the screen canvas. The application's screen root (MainUI) is it, reached through
// MainScript::Screen(), so that the rules never name a view.
#include <glm/vec2.hpp>
#include <string>

#include "platform/reflect/InterfaceCodec.h"

namespace stk {

class Canvas;

class IAppScreen {
  STK_INTERFACE(IAppScreen)

 public:
  virtual ~IAppScreen() = default;

  // Sets the screen up when the application starts.
  virtual void Init() = 0;

  // Shows `text` in the alert box near the screen root (a refused price).
  virtual void ShowAlert(const std::string& text) = 0;
  // A rising text ("+12") at a screen point, when there is a layer of rising texts.
  virtual void ShowFloatText(const std::string& text, glm::vec2 screenPoint) = 0;
  // While a screen holds them, no rising text is drawn over it (see FloatTextUI::Hold).
  virtual void HoldFloatTexts(const void* /*holder*/, bool /*held*/) {}
  // While a level's modal screen (the end, the offline income, the fallen town) holds it,
  // the application's own buttons over the level (hub, settings) are dimmed like the rest
  // of the screen and take no taps.
  virtual void CoverForModal(const void* /*holder*/, bool /*covered*/) {}
  // The screen canvas, or null before the screen is initialised.
  virtual stk::Canvas* ScreenCanvas() const = 0;
};

}  // namespace stk
