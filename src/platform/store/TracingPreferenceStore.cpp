/*
 * Each set runs the same three steps: a line describing the write is flushed to the journal, the
 * inner store does the write, and a second line records its result. A B line with no A or F line
 * after it therefore marks a write that was cut short. The inner store's result is returned
 * unchanged.
 */
#include "platform/store/TracingPreferenceStore.h"

#include <cstdio>

namespace stk {
namespace {

// Keys and texts are escaped so that one write is one line.
std::string Escape(std::string_view s) {
  // The backslash is doubled so the escapes stay unambiguous: a space becomes \s, while a typed \s
  // becomes \\s.
  std::string out;
  for (char c : s) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == ' ') {
      out += "\\s";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// Append mode keeps the lines of earlier runs. If the journal cannot be opened, sets still reach
// the inner store, unrecorded.
TracingPreferenceStore::TracingPreferenceStore(std::unique_ptr<PreferenceStore> inner,
                                               const std::string& journalPath)
    : inner_(std::move(inner)), journal_(std::fopen(journalPath.c_str(), "a")) {}

TracingPreferenceStore::~TracingPreferenceStore() {
  if (journal_) std::fclose(journal_);
}

void TracingPreferenceStore::Before(std::string_view key, const char* type,
                                    const std::string& value) {
  if (!journal_) return;
  std::string line = "B " + Escape(key) + " " + type + " " + Escape(value) + "\n";
  std::fwrite(line.data(), 1, line.size(), journal_);
  std::fflush(journal_);  // in the kernel before the commit, so a kill cannot lose it
}

void TracingPreferenceStore::After(std::string_view key, bool ok) {
  if (!journal_) return;
  // F means the inner store returned false; a memory-only SqlitePreferenceStore does so even
  // though it keeps the value for this run.
  std::string line = std::string(ok ? "A " : "F ") + Escape(key) + "\n";
  std::fwrite(line.data(), 1, line.size(), journal_);
  std::fflush(journal_);
}

bool TracingPreferenceStore::SetInt(std::string_view key, int value) {
  Before(key, "int", std::to_string(value));
  bool ok = inner_->SetInt(key, value);
  After(key, ok);
  return ok;
}

bool TracingPreferenceStore::SetFloat(std::string_view key, float value) {
  char buf[64];
  // Nine significant digits identify every finite float exactly: 0.1f is written as 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
  Before(key, "float", buf);
  bool ok = inner_->SetFloat(key, value);
  After(key, ok);
  return ok;
}

bool TracingPreferenceStore::SetString(std::string_view key, std::string_view value) {
  Before(key, "string", std::string(value));
  bool ok = inner_->SetString(key, value);
  After(key, ok);
  return ok;
}

}  // namespace stk
