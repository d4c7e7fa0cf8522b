#pragma once
// One command of a scenario script, checked and ready to run.
#include <string>
#include <vector>

namespace stk {

struct ScriptCommand {
  enum class Kind {
    Wait,
    Tap,
    TapObject,
    Click,
    Drag,
    Pinch,
    Cheat,
    Quit,
    TouchTap,
    TouchDrag,
    TouchPinch,  // as the touch screen's fingers
    Background,
  };

  Kind kind = Kind::Wait;
  int line = 0;      // 1-based line in the script file
  std::string text;  // the line as written, for messages
  // wait, background: s; tap: x y; drag: x1 y1 x2 y2 s; pinch: x y from to s (touch-* alike)
  std::vector<float> numbers;
  std::string target;             // tap-object path, click name, cheat name
  std::vector<std::string> args;  // cheat arguments
};

}  // namespace stk
