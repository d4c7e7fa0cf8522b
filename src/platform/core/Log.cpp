/*
 * Composes log lines and sends them to stderr, a file and an in-memory capture. The information
 * and error calls all end in one private writer, which takes the mutex, stores the raw text when
 * capturing, then formats a single line for the open destinations. Settings and captured lines
 * live in one shared state, which the counting helpers read back.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace stk {
namespace {

struct LogState {
  std::mutex mutex;
  bool toStderr = true;
  std::ofstream file;
  std::function<std::string()> clock;
  bool capturing = false;
  std::vector<LogLine> captured;
};

// Built on first use, so logging works even from another file's static initialiser.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text, {}); }

void Log::Error(std::string_view text, const SceneObject* context) {
  Write(LogLevel::Error, text, context ? context->Path() : std::string());
}

void Log::Error(std::string_view text, const Component* context) {
  Error(text, context ? context->Object() : nullptr);
}

void Log::SetStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

void Log::SetFile(const std::string& path) {
  std::lock_guard lock(State().mutex);
  auto& s = State();
  // Opening a stream that is already open fails, so the old file is closed first.
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetClock(std::function<std::string()> isoNow) {
  std::lock_guard lock(State().mutex);
  State().clock = std::move(isoNow);
}

void Log::StartCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = true;
  State().captured.clear();
}

std::vector<LogLine> Log::StopCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = false;
  return std::move(State().captured);
}

const std::vector<LogLine>& Log::Captured() { return State().captured; }

bool Log::Contains(std::string_view text) { return Count(text) > 0; }

int Log::Count(std::string_view text) {
  int n = 0;
  // Whole-text equality: neither a part of the text nor the context counts as a match.
  for (const auto& line : State().captured) n += line.text == text ? 1 : 0;
  return n;
}

int Log::ErrorCount() {
  int n = 0;
  for (const auto& line : State().captured) n += line.level == LogLevel::Error ? 1 : 0;
  return n;
}

void Log::Reset() {
  std::lock_guard lock(State().mutex);
  auto& s = State();
  s.toStderr = true;
  if (s.file.is_open()) s.file.close();
  s.clock = nullptr;
  s.capturing = false;
  s.captured.clear();
}

void Log::Write(LogLevel level, std::string_view text, std::string context) {
  std::lock_guard lock(State().mutex);
  auto& s = State();
  // Stands ahead of the early return below, so capture works with stderr off and no file open.
  if (s.capturing) s.captured.push_back({level, std::string(text), context});
  if (!s.toStderr && !s.file.is_open()) return;
  // The clock runs with the mutex held, so it must not log itself.
  std::string line = s.clock ? s.clock() : std::string("0001-01-01T00:00:00.000Z");
  line += level == LogLevel::Info ? " INFO " : " ERROR ";
  line += text;
  if (level == LogLevel::Error && !context.empty()) {
    line += " (";
    line += context;
    line += ")";
  }
  line += '\n';
  if (s.toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
  if (s.file.is_open()) s.file << line << std::flush;
}

}  // namespace stk
