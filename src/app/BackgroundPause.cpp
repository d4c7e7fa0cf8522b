/*
 * Switches the engine's pause on and off, ignoring a repeated Enter or a Leave without one, so
 * pause handlers run in pairs.
 */
#include "app/BackgroundPause.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/UtcClock.h"

namespace stk {

void BackgroundPause::Enter() {
  if (Engine::Get().Paused()) return;
  Log::Info("The game went to the background");
  Engine::Get().ApplicationPause(true);
}

void BackgroundPause::Leave(double awaySeconds, bool moveClock) {
  if (!Engine::Get().Paused()) return;
  if (moveClock) {
    // Done before the engine resumes, so resume handlers already see the later time.
    if (auto* clock = Engine::Get().Service<UtcClock>()) clock->Skip(awaySeconds);
  }
  Log::Info(fmt::format("The game came back from the background after {0:.0f} s", awaySeconds));
  Engine::Get().ApplicationPause(false);
}

void BackgroundPause::Simulate(double seconds) {
  Enter();
  Leave(seconds, true);
}

}  // namespace stk
