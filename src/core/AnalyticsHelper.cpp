/*
 * Sends level events to two services, either of which may be absent. LevelStart stores the time in
 * LevelTime and LevelEnd reports the seconds since then, so the start must come first for the
 * duration to be that of the level. Both go through Report, which gives the two services the same
 * parameters under different event names.
 */
#include "core/AnalyticsHelper.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AppEventsService.h"

namespace stk {

float AnalyticsHelper::LevelTime = 0;

namespace {

int CurrentLevelNumber() { return SaveData::Instance ? SaveData::Instance->Level.Value() : 0; }

void Report(const char* analyticsEvent, const char* appEvent, const nlohmann::json& params) {
  if (auto* analytics = Engine::Get().Service<AnalyticsService>()) {
    analytics->LogEvent(analyticsEvent, params);
    // Flushed after each event rather than left in the buffer, which matters for an event sent as
    // the application exits.
    analytics->Flush();
  }
  if (auto* appEvents = Engine::Get().Service<AppEventsService>()) {
    appEvents->LogAppEvent(appEvent, static_cast<float>(CurrentLevelNumber()), params);
  }
}

}  // namespace

void AnalyticsHelper::Init() {
  auto* appEvents = Engine::Get().Service<AppEventsService>();
  if (!appEvents) return;
  if (appEvents->IsInitialized()) {
    appEvents->ActivateApp();
  } else {
    // Activation waits for the initialisation callback; a service that is already initialised is
    // activated directly.
    appEvents->Initialize([appEvents] { appEvents->ActivateApp(); });
  }
}

void AnalyticsHelper::LevelStart() {
  LevelTime = static_cast<float>(Time::TimeSinceStart());
  int level = CurrentLevelNumber();
  Log::Info("Start: " + std::to_string(level));
  Report("level_start", "LevelStarted", {{"level_number", level}});
}

void AnalyticsHelper::LevelEnd() {
  int time = RoundHalfEven(Time::TimeSinceStart() - LevelTime);
  Report("level_finish", "LevelCompleted",
         {{"level_number", CurrentLevelNumber()}, {"time", time}});
}

void AnalyticsHelper::SkinUnlock(const std::string& skin_type, const std::string& skin_name) {
  // No event exists for a new stage yet: the parameters are built and the buffer flushed.
  nlohmann::json params = {{"skin_type", skin_type}, {"skin_name", skin_name}};
  (void)params;
  if (auto* analytics = Engine::Get().Service<AnalyticsService>()) analytics->Flush();
}

int AnalyticsHelper::RoundHalfEven(double seconds) {
  double floor = std::floor(seconds);
  double rest = seconds - floor;
  double rounded = floor;
  // A half goes up only from an odd floor: 2.5 stays 2, 3.5 becomes 4. This holds below zero too,
  // where -1.5 has floor -2 and stays -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1;
  return static_cast<int>(rounded);
}

}  // namespace stk
