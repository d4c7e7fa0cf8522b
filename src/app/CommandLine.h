#pragma once
// The program's command line: parsing and checking of every value before anything runs.
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace stk {

struct CommandLineResult {
  static constexpr int kRun = -1;  // exitCode when the program should go on and run

  AppOptions options;
  int exitCode = kRun;
  std::string output;  // --help text (stdout) or the reason for refusing (stderr)
};

class CommandLine {
 public:
  // args[0] is the program path, as in argv.
  static CommandLineResult Parse(const std::vector<std::string>& args);
  static CommandLineResult Parse(int argc, const char* const* argv);

  // The compiled-in data folder when it exists, else "<exe dir>/../data".
  static std::string DefaultDataDir(const std::string& argv0);

  // Value checks, exposed for tests: false with error set when text is not acceptable.
  static bool ParseSize(const std::string& text, int& width, int& height, std::string& error);
  // LEFT,TOP,RIGHT,BOTTOM insets that leave some of a width x height screen.
  static bool ParseSafeArea(const std::string& text, int width, int height, ScreenInsets& insets,
                            std::string& error);
  static bool ParseSeconds(const std::string& text, double& seconds, std::string& error);
};

}  // namespace stk
