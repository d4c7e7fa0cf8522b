#pragma once
// The analytics service: named events with a parameter object, and flushes of its buffer.
// Events go to the outbox as {"utc", "service":"analytics", "event", "params"}; a flush as
// {"utc", "service":"analytics", "flush":true}.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/services/Outbox.h"

namespace stk {

class AnalyticsService {
 public:
  explicit AnalyticsService(Outbox& outbox) : outbox_(outbox) {}

  void LogEvent(std::string_view name, const nlohmann::json& params = nlohmann::json::object());
  void Flush();

  int EventCount() const { return events_; }
  int EventCount(std::string_view name) const;
  int FlushCount() const { return flushes_; }
  void ResetCounts();

 private:
  Outbox& outbox_;
  std::map<std::string, int, std::less<>> byName_;
  int events_ = 0;
  int flushes_ = 0;
};

}  // namespace stk
