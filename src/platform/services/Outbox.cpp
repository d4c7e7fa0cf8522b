/*
 * Stamps each object with the time and stores it as one JSON line, in memory or in a file that is
 * opened at the first write and reopened after a failed one. Write builds the line and Append
 * stores it.
 */
#include "platform/services/Outbox.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace stk {

Outbox::Outbox(std::function<DateTime()> now, std::string path)
    : now_(std::move(now)), path_(std::move(path)) {}

void Outbox::Write(const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["utc"] = now_ ? now_().ToIso8601() : DateTime().ToIso8601();
  if (fields.is_object()) {
    // A "utc" member in fields replaces the stamp's value but keeps its leading place.
    for (const auto& [key, value] : fields.items()) line[key] = value;
  }
  // Text that is not valid UTF-8 is replaced rather than thrown on: an event must never
  // stop the game.
  Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void Outbox::Append(const std::string& line) {
  ++count_;
  if (path_.empty()) {
    lines_.push_back(line);
    return;
  }
  if (!file_.is_open() || !file_.good()) {
    file_.close();
    file_.clear();
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    file_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
  }
  file_ << line << '\n';
  file_.flush();
  bool ok = file_.good();
  // Logged once per run of failures: failing_ stays set until a write succeeds.
  if (!ok && !failing_) Log::Error("Cannot write the events file \"" + path_ + "\"");
  failing_ = !ok;
}

void Outbox::Clear() {
  lines_.clear();
  count_ = 0;
}

}  // namespace stk
