#pragma once
// The app-events service: initialise, activate the app, and app events with an optional
// numeric value and parameters. Lines: {"utc", "service":"app_events", "activate":true} and
// {"utc", "service":"app_events", "event", "value", "params"} ("value" left out when absent).
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Outbox.h"

namespace stk {

class AppEventsService {
 public:
  explicit AppEventsService(Outbox& outbox) : outbox_(outbox) {}

  bool IsInitialized() const { return initialized_; }
  // Completes at once: onDone (if any) runs before Initialize returns.
  void Initialize(std::function<void()> onDone = {});
  void ActivateApp();
  void LogAppEvent(std::string_view name, std::optional<float> value = std::nullopt,
                   const nlohmann::json& params = nlohmann::json::object());

  int InitializeCount() const { return initializeCalls_; }
  int ActivateCount() const { return activations_; }
  int EventCount() const { return events_; }
  int EventCount(std::string_view name) const;
  void Reset();

 private:
  Outbox& outbox_;
  std::map<std::string, int, std::less<>> byName_;
  bool initialized_ = false;
  int initializeCalls_ = 0;
  int activations_ = 0;
  int events_ = 0;
};

}  // namespace stk
