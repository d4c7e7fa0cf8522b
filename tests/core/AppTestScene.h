/*
 * Gives each test a fresh set of engine services and the scene text of a small but complete
 * application. SetUp registers the services and a source for level scenes; a test then loads
 * kMainObjects, whose start-up reads those services and asks the source for the first level. Tests
 * reach the services through the members, to prepare stored values before the load or to look at
 * the results after it.
 */
#pragma once
// Fixture for the application's start-up pieces: the services the application scene needs
// (memory store, simulated UTC clock, haptics, device bridge, engine settings, analytics
// outboxes) and a small scene source serving empty levels and the hub.
#include <memory>
#include <string>

#include "core/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/reflect/SceneFile.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AppEventsService.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/EngineSettings.h"
#include "platform/services/Haptics.h"
#include "platform/services/Outbox.h"
#include "platform/services/UtcClock.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/EngineFixture.h"

namespace stk::test {

// A fixture that overrides SetUp must call this one before it loads a scene. Stored values and
// replaced services have to be in place before that load as well, because the start-up reads them.
class AppTest : public EngineTest {
 protected:
  // Fixed, so that stored times can be compared as plain text, such as 01/01/2026-00:00:00.
  static DateTime Start() { return DateTime::FromParts(2026, 1, 1, 0, 0, 0); }

  void SetUp() override {
    EngineTest::SetUp();
    StoredSettings::Reset();
    Engine& e = Engine::Get();
    store = std::make_shared<MemoryPreferenceStore>();
    e.SetService<PreferenceStore>(store);
    auto clock = std::make_shared<UtcClock>();
    // Runs on real time, so it goes on while the game's time scale is 0. There is no member for
    // this clock; a test that needs another one registers its own.
    clock->SetSimulated(Start(), [] { return Time::RealTimeSinceStart(); });
    e.SetService<UtcClock>(clock);
    haptics = std::make_shared<Haptics>();
    e.SetService<Haptics>(haptics);
    // SDK level 33 is above the old devices, which end at 30, so tests get the normal quality
    // unless they change it.
    bridge = std::make_shared<DeviceBridge>(33);
    e.SetService<DeviceBridge>(bridge);
    settings = std::make_shared<EngineSettings>();
    e.SetService<EngineSettings>(settings);
    // This time source stands still at Start, unlike the clock above.
    outbox = std::make_shared<Outbox>([] { return Start(); });
    // Both services write to the one outbox, so a test sees their lines in the order they were
    // sent.
    analytics = std::make_shared<AnalyticsService>(*outbox);
    appEvents = std::make_shared<AppEventsService>(*outbox);
    e.SetService<AnalyticsService>(analytics);
    e.SetService<AppEventsService>(appEvents);
    e.Scenes().SetSource([](const std::string& name, std::string& error) {
      // A typed empty pointer rather than nullptr, because both returns of the lambda must have
      // the same type.
      std::unique_ptr<Scene> none;
      // Any other name fails with an error, as a scene missing from the game would.
      if (name != "Level_1" && name != "Level_2" && name != "Hub") {
        error = "no such scene";
        return none;
      }
      // Builds a scene with a single object named after it: Hub gets HubRoot.
      auto r = SceneFile::LoadText(
          R"({"scene":")" + name + R"(","objects":[{"name":")" + name + R"(Root"}]})",
          name + ".json");
      // The move is needed because the scene is a member of a local result; a plain return would
      // try to copy it.
      return std::move(r.scene);
    });
  }

  std::shared_ptr<MemoryPreferenceStore> store;
  std::shared_ptr<Haptics> haptics;
  std::shared_ptr<DeviceBridge> bridge;
  std::shared_ptr<EngineSettings> settings;
  std::shared_ptr<Outbox> outbox;
  std::shared_ptr<AnalyticsService> analytics;
  std::shared_ptr<AppEventsService> appEvents;
};

// The application object with what its start-up needs: save data, three currencies, the
// scene loader, and the main interface with its load screen and alert.
inline constexpr const char* kMainObjects = R"([
  { "name": "Main",
    "components": {
      "MainScript": { "Economic": "@Main#Economic", "SaveData": "@Main#SaveData",
                      "SceneLoader": "@Main#SceneLoader", "MainUI": "@Canvas#MainUI" },
      "SaveData": {},
      "Economic": { "Currencies": [ { "Name": "Food" }, { "Name": "Wood" }, { "Name": "Iron" } ] },
      "SceneLoader": {} } },
  { "name": "Canvas",
    "components": { "Canvas": {},
                    "MainUI": { "loadScreen": "@Canvas/LoadScreen#LoadScreen",
                                "AllertUI": "@Canvas/Allert#AllertUI",
                                "FloatTextUI": "@Canvas/Floats#FloatTextUI" } },
    "children": [
      { "name": "LoadScreen", "active": false,
        "components": { "RectTransform": {}, "LoadScreen": { "fillImage": "@Canvas/LoadScreen/Fill#Image" } },
        "children": [ { "name": "Fill", "components": { "RectTransform": {}, "Image": {} } } ] },
      { "name": "Allert",
        "components": { "RectTransform": {}, "AllertUI": { "textField": "@Canvas/Allert/Text#Text" } },
        "children": [ { "name": "Text", "components": { "RectTransform": {}, "Text": {} } } ] },
      { "name": "Floats",
        "components": { "RectTransform": {}, "FloatTextUI": { "textTemplate": "@Canvas/Floats/Template#Text" } },
        "children": [ { "name": "Template", "components": { "RectTransform": {}, "Text": {} } } ] } ] }
])";

}  // namespace stk::test
