/*
 * Turns each event or flush into one JSON line for the outbox and keeps running counts in memory;
 * ResetCounts zeroes the counts but leaves written lines alone.
 */
#include "platform/services/AnalyticsService.h"

namespace stk {

void AnalyticsService::LogEvent(std::string_view name, const nlohmann::json& params) {
  ++events_;
  ++byName_[std::string(name)];
  nlohmann::ordered_json line;
  line["service"] = "analytics";
  line["event"] = name;
  // Null params become {}, so a reader of the line never meets "params": null.
  line["params"] =
      params.is_null() ? nlohmann::ordered_json::object() : nlohmann::ordered_json(params);
  outbox_.Write(line);
}

void AnalyticsService::Flush() {
  ++flushes_;
  nlohmann::ordered_json line;
  line["service"] = "analytics";
  line["flush"] = true;
  outbox_.Write(line);
}

int AnalyticsService::EventCount(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? 0 : it->second;
}

void AnalyticsService::ResetCounts() {
  byName_.clear();
  events_ = 0;
  flushes_ = 0;
}

}  // namespace stk
