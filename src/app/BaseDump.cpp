/*
 * Registers the engine's own state-dump sections as callbacks that look up their values through
 * Time and the engine's services.
 */
#include "app/BaseDump.h"

#include <fmt/format.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/services/EngineSettings.h"
#include "platform/services/Haptics.h"

namespace stk {
namespace {
// A float as its shortest decimal form, so 0.02f reads 0.02 in the dump and not
// 0.019999999552965164.
double Tidy(float value) { return std::stod(fmt::format("{}", value)); }
}  // namespace

void BaseDump::Register() {
  using json = nlohmann::ordered_json;
  // The callbacks hold no values: each reads its figure when the dump is built, so registering
  // them before the first frame is fine.
  StateDump::AddSection("frame", [] { return json(Time::FrameCount()); });
  StateDump::AddSection("realTime", [] { return json(Time::RealTimeSinceStart()); });
  StateDump::AddSection("gameTime", [] { return json(Time::TimeSinceStart()); });
  StateDump::AddSection("timeScale", [] { return json(Tidy(Time::TimeScale())); });
  StateDump::AddSection("scenes", [] { return json(Engine::Get().Scenes().LoadedNames()); });
  StateDump::AddSection("engine", [] {
    json engine = json::object();
    EngineSettings defaults;
    const EngineSettings* s = Engine::Get().Service<EngineSettings>();
    // Without an EngineSettings service the defaults are reported, so the section has the same
    // keys in every run.
    if (!s) s = &defaults;
    engine["qualityLevel"] = s->qualityLevel;
    engine["qualityName"] = std::string(s->QualityName());
    engine["fixedDeltaTime"] = Tidy(Time::FixedDeltaTime());
    engine["targetFrameRate"] = s->targetFrameRate;
    engine["sleepTimeout"] = s->sleepTimeout;
    return engine;
  });
  StateDump::AddSection("haptics", [] {
    const Haptics* h = Engine::Get().Service<Haptics>();
    // Null tells a run without a haptics service from one whose service was never used, which
    // shows zero counts.
    if (!h) return json(nullptr);
    return json{
        {"enabled", h->Enabled()}, {"lightTaps", h->LightTaps()}, {"warnings", h->Warnings()}};
  });
}

}  // namespace stk
