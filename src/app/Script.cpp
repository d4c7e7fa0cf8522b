/*
 * Turns script text into checked commands, gathering an error for each bad line instead of
 * stopping at the first. LoadFile reads the file and hands its text to Parse, which cuts it into
 * lines; Split makes words of each line and ParseLine matches them against the kShapes table. That
 * table drives the operand checks, so a command's operand counts and usage text are kept in one
 * row.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace stk {
namespace {

struct Shape {
  const char* word;
  ScriptCommand::Kind kind;
  int numbers;    // numeric operands
  bool target;    // one text operand first
  bool restArgs;  // any number of text operands after the target
  const char* usage;
};

// ParseLine copies the numbers in the order written, and MustBeNonNegative goes by their
// positions, so a changed operand order must be carried over there.
constexpr Shape kShapes[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, false, false, "wait SECONDS"},
    {"tap", ScriptCommand::Kind::Tap, 2, false, false, "tap X Y"},
    {"tap-object", ScriptCommand::Kind::TapObject, 0, true, false, "tap-object PATH"},
    {"click", ScriptCommand::Kind::Click, 0, true, false, "click NAME"},
    {"drag", ScriptCommand::Kind::Drag, 5, false, false, "drag X1 Y1 X2 Y2 SECONDS"},
    {"pinch", ScriptCommand::Kind::Pinch, 5, false, false, "pinch X Y FROM TO SECONDS"},
    {"cheat", ScriptCommand::Kind::Cheat, 0, true, true, "cheat NAME ARGS..."},
    {"quit", ScriptCommand::Kind::Quit, 0, false, false, "quit"},
    {"touch-tap", ScriptCommand::Kind::TouchTap, 2, false, false, "touch-tap X Y"},
    {"touch-drag", ScriptCommand::Kind::TouchDrag, 5, false, false,
     "touch-drag X1 Y1 X2 Y2 SECONDS"},
    {"touch-pinch", ScriptCommand::Kind::TouchPinch, 5, false, false,
     "touch-pinch X Y FROM TO SECONDS"},
    {"background", ScriptCommand::Kind::Background, 1, false, false, "background SECONDS"},
};

bool ParseFloat(const std::string& word, float& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // The whole word must be consumed, so "1.5x" is refused. from_chars accepts "inf" and "nan",
  // which the finite test turns away.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Splits a line into words; a '#' that starts a word starts the comment. False when a
// quoted word is not closed.
bool Split(std::string_view line, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      // The quotes are dropped and nothing inside is interpreted, so a '#' there is plain text. A
      // pair of quotes with nothing between gives an empty word, which ParseLine refuses as a
      // target.
      words.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      // An unquoted word runs to the next blank, so a '#' or a quote in its middle stays part of
      // it: a#b is one word.
      size_t end = line.find_first_of(" \t\r", i);
      if (end == std::string_view::npos) end = line.size();
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

// Which operands must not be negative: every duration, and the pinch distances.
bool MustBeNonNegative(ScriptCommand::Kind kind, size_t index) {
  switch (kind) {
    case ScriptCommand::Kind::Wait:
    case ScriptCommand::Kind::Background:
      return true;
    case ScriptCommand::Kind::Drag:
    case ScriptCommand::Kind::TouchDrag:
      return index == 4;
    case ScriptCommand::Kind::Pinch:
    case ScriptCommand::Kind::TouchPinch:
      // Indices 0 and 1 are the centre, which may be negative; 2, 3 and 4 are the two distances
      // and the duration.
      return index >= 2;
    default:
      return false;
  }
}

std::string Trimmed(std::string_view line) {
  size_t b = line.find_first_not_of(" \t\r");
  size_t e = line.find_last_not_of(" \t\r");
  return b == std::string_view::npos ? std::string() : std::string(line.substr(b, e - b + 1));
}

}  // namespace

// The word list must not be empty, as the first word is read at once; Parse skips blank lines
// beforehand. On failure the command may be partly filled and is to be discarded.
bool Script::ParseLine(const std::vector<std::string>& words, ScriptCommand& command,
                       std::string& error) {
  const Shape* shape = nullptr;
  for (const Shape& s : kShapes) {
    if (words[0] == s.word) shape = &s;
  }
  if (!shape) {
    error = "unknown command '" + words[0] +
            "' (commands: wait, tap, tap-object, click, drag, pinch, cheat, touch-tap, "
            "touch-drag, touch-pinch, background, quit)";
    return false;
  }
  command.kind = shape->kind;
  size_t operands = words.size() - 1;
  size_t wanted = static_cast<size_t>(shape->numbers) + (shape->target ? 1 : 0);
  // For drag, wanted is 5 and exactly 5 operands pass. For cheat it is 1, and restArgs lets any
  // further words through.
  if (operands < wanted || (!shape->restArgs && operands > wanted)) {
    error = std::string("expected ") + shape->usage;
    return false;
  }
  size_t next = 1;
  if (shape->target) {
    command.target = words[next++];
    if (command.target.empty()) {
      error = std::string("expected ") + shape->usage + ", got an empty name";
      return false;
    }
  }
  for (int i = 0; i < shape->numbers; ++i, ++next) {
    float value = 0;
    if (!ParseFloat(words[next], value)) {
      error = "'" + words[next] + "' is not a number (expected " + shape->usage + ")";
      return false;
    }
    if (value < 0 && MustBeNonNegative(shape->kind, static_cast<size_t>(i))) {
      error = "'" + words[next] + "' must not be negative (expected " + shape->usage + ")";
      return false;
    }
    command.numbers.push_back(value);
  }
  // By now next is past the target and numbers, so what remains are the cheat arguments; for other
  // commands the count check has left nothing.
  command.args.assign(words.begin() + static_cast<std::ptrdiff_t>(next), words.end());
  return true;
}

ScriptParseResult Script::Parse(std::string_view text, const std::string& fileName) {
  ScriptParseResult result;
  int lineNumber = 0;
  size_t start = 0;
  // The comparison includes the end so that a last line without a newline is read. For "quit" plus
  // a newline, 5 characters, the second pass starts at 5, sees an empty line and moves start to 6,
  // which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    start = end + 1;

    std::vector<std::string> words;
    std::string error;
    ScriptCommand command;
    command.line = lineNumber;
    command.text = Trimmed(line);
    if (!Split(line, words)) {
      error = "a quoted word is not closed";
    } else if (words.empty()) {
      // Blank and comment-only lines yield no command but have already been counted, so reported
      // line numbers match the file.
      continue;
    } else if (ParseLine(words, command, error)) {
      result.commands.push_back(std::move(command));
      continue;
    }
    result.errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + error + ": " +
                            command.text);
  }
  return result;
}

ScriptParseResult Script::LoadFile(const std::string& path) {
  std::error_code ec;
  // The overload with an error code does not throw; a path that cannot be examined, or is a
  // directory, ends up here as well.
  if (!std::filesystem::is_regular_file(path, ec)) {
    ScriptParseResult result;
    result.errors.push_back(path + ": cannot read the script (no such file)");
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Copying through rdbuf leaves the flags of the input stream alone, so an empty file passes and
  // gives an empty script, while a failed open is caught.
  if (!in && !in.eof()) {
    ScriptParseResult result;
    result.errors.push_back(path + ": cannot read the script");
    return result;
  }
  return Parse(text.str(), path);
}

}  // namespace stk
