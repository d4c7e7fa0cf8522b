#include "core/MainScript.h"

#include <stdexcept>

#include "audio/AudioController.h"
#include "audio/AudioData.h"
#include "core/AnalyticsHelper.h"
#include "core/SaveData.h"
#include "core/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/EngineSettings.h"
#include "platform/services/UtcClock.h"

namespace stk {

int MainScript::BuildingLayer = -1;
int MainScript::WallLayer = -1;
int MainScript::RayMask = 0;
MainScript* MainScript::Instance = nullptr;

namespace {

DateTime UtcNow() {
  if (auto* clock = Engine::Get().Service<UtcClock>()) return clock->Now();
  return UtcClock::SystemNow();
}

}  // namespace

void MainScript::Reflect(TypeBuilder<MainScript>& t) {
  t.Order(-2)
      .Field("Economic", &MainScript::Economic)
      .Field("AudioData", &MainScript::AudioData)
      .Field("MusicController", &MainScript::MusicController)
      .Field("SoundsController", &MainScript::SoundsController)
      .Field("SaveData", &MainScript::SaveData)
      .Field("SceneLoader", &MainScript::SceneLoader)
      .Field("MainUI", &MainScript::MainUI)
      .Field("HungerSprite", &MainScript::HungerSprite)
      .Field("SleepSprite", &MainScript::SleepSprite);
}

MainScript::~MainScript() {
  if (Instance == this) Instance = nullptr;
}

int MainScript::getSDKInt() {
  DeviceBridge* bridge = Engine::Get().Service<DeviceBridge>();
  if (!bridge) throw std::runtime_error("no bridge to the device's classes");
  return bridge->GetStaticInt("android.os.Build$VERSION", "SDK_INT");
}

// Older devices (SDK 30 and below) get the lowest quality and a coarser physics step.
void MainScript::TuneForDevice() {
  int sdk = 0;
  try {
    sdk = getSDKInt();
  } catch (const std::exception& e) {
    Log::Error(std::string("Couldn't read the device's SDK level: ") + e.what() +
                   "; keeping the default settings [!!!]",
               this);
    return;
  }
  if (sdk > kLowEndSdkLevel) return;
  if (auto* settings = Engine::Get().Service<EngineSettings>()) settings->qualityLevel = 0;
  Time::SetFixedDeltaTime(kLowEndFixedStep);
}

IAppScreen* MainScript::Screen() const { return MainUI; }

bool MainScript::Require(const void* reference, const char* name) {
  if (reference) return true;
  Log::Error(std::string("MainScript: ") + name + " is not set [!!!]", this);
  return false;
}

void MainScript::Awake() {
  Instance = this;
  TuneForDevice();
  AnalyticsHelper::Init();
  SavedTime.Init("SavedTime", UtcNow());
  BuildingLayer = Layers::NameToLayer("Building");
  WallLayer = Layers::NameToLayer("Wall");
  RayMask = Layers::GetMask({"Building", "Wall"});
  // Persistent state and currencies first, then the interface that listens to the loader,
  // then the first level.
  if (Require(SaveData, "SaveData")) SaveData->Init();
  if (Require(Economic, "Economic")) Economic->Init();
  if (Require(MainUI, "MainUI")) MainUI->Init();
  if (Require(SceneLoader, "SceneLoader")) SceneLoader->Init();
  if (auto* settings = Engine::Get().Service<EngineSettings>()) {
    settings->targetFrameRate = kTargetFrameRate;
    settings->sleepTimeout = EngineSettings::kNeverSleep;
  }
}

void MainScript::Start() {
  StartRoutine(C_TimeSave());
  StartMusic();
}

// On the music player, which feeds the mixer's music group: the music switch and slider
// then act on the music alone, and switching sound off leaves it playing.
void MainScript::StartMusic() {
  if (Require(MusicController, "MusicController") && Require(AudioData, "AudioData")) {
    MusicController->CirclePlay(AudioData->Music.Simple, true);
  }
}

// Counts game time: the tick stands still while the game is frozen.
Routine MainScript::C_TimeSave() {
  while (true) {
    co_await Seconds(1.0f);
    SavedTime.SetValue(UtcNow());
  }
}

STK_REGISTER_COMPONENT(MainScript)

}  // namespace stk
