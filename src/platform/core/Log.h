#pragma once
// The game's log: information and error lines, to stderr and to the log file.
// Line form: "<utc ISO-8601> INFO <text>" and "<utc> ERROR <text> (<object path>)".
// The text is written exactly as the caller composed it; tests capture lines.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace stk {

class SceneObject;
class Component;

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;     // exactly as composed by the caller
  std::string context;  // object path of the context object, or empty
};

// The one guard form of the game: when `failed` holds, logs the error (text and context
// object, as Log::Error takes them) and leaves the calling function, returning `value` in
// the second form.
//   STK_GUARD(!save, "SceneLoader: no SaveData to record the level end in [!!!]", this);
//   STK_GUARD_RETURN(!main, nullptr, "No currency table to price Wood [!!!]");
#define STK_GUARD(failed, ...)        \
  do {                                \
    if (failed) {                     \
      ::stk::Log::Error(__VA_ARGS__); \
      return;                         \
    }                                 \
  } while (false)
#define STK_GUARD_RETURN(failed, value, ...) \
  do {                                       \
    if (failed) {                            \
      ::stk::Log::Error(__VA_ARGS__);        \
      return value;                          \
    }                                        \
  } while (false)

class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text, const SceneObject* context = nullptr);
  static void Error(std::string_view text, const Component* context);

  // Where lines go besides capture. Stderr is on by default; the file is set by the runner.
  static void SetStderr(bool on);
  static void SetFile(const std::string& path);  // empty closes the file
  // Supplies the UTC timestamp text for each line (the runner binds the game's UTC clock).
  static void SetClock(std::function<std::string()> isoNow);

  // Capture for tests: every line from now on is also kept in memory.
  static void StartCapture();
  static std::vector<LogLine> StopCapture();
  static const std::vector<LogLine>& Captured();
  static bool Contains(std::string_view text);  // any captured line whose text equals text
  static int Count(std::string_view text);
  static int ErrorCount();
  static void Reset();  // back to defaults, capture cleared

 private:
  static void Write(LogLevel level, std::string_view text, std::string context);
};

}  // namespace stk
