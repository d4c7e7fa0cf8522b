#include "platform/services/AppEventsService.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace stk {
namespace {

// The float's shortest decimal form as a double, so 0.1f is written 0.1 and not
// 0.10000000149011612.
double ShortestDouble(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof(buf) - 1, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(buf, nullptr);
}

}  // namespace

void AppEventsService::Initialize(std::function<void()> onDone) {
  ++initializeCalls_;
  initialized_ = true;
  if (onDone) onDone();
}

void AppEventsService::ActivateApp() {
  ++activations_;
  nlohmann::ordered_json line;
  line["service"] = "app_events";
  line["activate"] = true;
  outbox_.Write(line);
}

void AppEventsService::LogAppEvent(std::string_view name, std::optional<float> value,
                                   const nlohmann::json& params) {
  ++events_;
  ++byName_[std::string(name)];
  nlohmann::ordered_json line;
  line["service"] = "app_events";
  line["event"] = name;
  // JSON has no NaN or infinity; such a value is left out like a missing one.
  if (value && std::isfinite(*value)) line["value"] = ShortestDouble(*value);
  line["params"] =
      params.is_null() ? nlohmann::ordered_json::object() : nlohmann::ordered_json(params);
  outbox_.Write(line);
}

int AppEventsService::EventCount(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? 0 : it->second;
}

void AppEventsService::Reset() {
  byName_.clear();
  initialized_ = false;
  initializeCalls_ = 0;
  activations_ = 0;
  events_ = 0;
}

}  // namespace stk
