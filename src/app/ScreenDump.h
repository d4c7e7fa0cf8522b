#pragma once
// The state-dump section "screen": the display's size, its safe rectangle (what a notch and
// a home bar leave) and every shown widget of the screen canvases, at any depth, as
// [x, y, width, height, canvas order, drawn] in screen pixels (x, y the bottom-left corner;
// drawn is 1 when the widget paints something itself), so that a script can check that
// every widget keeps inside the safe rectangle.
namespace stk {

class ScreenDump {
 public:
  static void Register();
};

}  // namespace stk
