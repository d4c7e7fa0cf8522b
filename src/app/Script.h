#pragma once
// Scenario scripts: one command a line, '#' starts a comment, words are separated by blanks
// and a word with blanks in it may be written in double quotes ("Buy Button").
//
//   wait SECONDS             real seconds without input
//   tap X Y                  screen pixels, origin bottom-left
//   tap-object PATH          tap where the scene object appears on screen
//   click NAME | A/NAME      press the first visible, interactable button named NAME
//   drag X1 Y1 X2 Y2 SECONDS one finger from the first point to the second
//   pinch X Y FROM TO SECONDS two fingers about X,Y whose distance goes from FROM to TO
//   cheat NAME ARGS...       a debug command of the cheat panel
//   touch-tap X Y, touch-drag X1 Y1 X2 Y2 SECONDS, touch-pinch X Y FROM TO SECONDS
//                            the same gestures made by the touch screen's fingers (through
//                            the window's finger events in a window run)
//   background SECONDS       the app spends that long in the background: the UTC clock
//                            moves on, game time does not
//   quit                     ends the run
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"

namespace stk {

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::vector<std::string> errors;  // "<file>:<line>: <why>: <line text>", every bad line
};

class Script {
 public:
  static ScriptParseResult Parse(std::string_view text, const std::string& fileName);
  static ScriptParseResult LoadFile(const std::string& path);

 private:
  static bool ParseLine(const std::vector<std::string>& words, ScriptCommand& command,
                        std::string& error);
};

}  // namespace stk
