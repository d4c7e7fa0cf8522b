#pragma once
// The application object: tunes the engine for the device, opens the persistent state,
// loads the first level, then keeps "SavedTime" fresh and plays the background music.
// Every other part reaches the shared services through Instance.
#include "core/IAppEconomy.h"
#include "core/IAppScreen.h"
#include "core/SField.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/DateTime.h"
#include "platform/ui/SpriteCodec.h"

namespace stk {

class AudioData;
class AudioController;
class SaveData;
class SceneLoader;

class MainScript : public Component {
  STK_COMPONENT(MainScript)

 public:
  static constexpr int kLowEndSdkLevel = 30;
  static constexpr float kLowEndFixedStep = 0.04f;
  static constexpr int kTargetFrameRate = 60;

  static void Reflect(TypeBuilder<MainScript>& t);
  ~MainScript() override;

  static int BuildingLayer;
  static int WallLayer;
  static int RayMask;
  static MainScript* Instance;

  // The currencies (an Economic; Economic::Of(main) is the table).
  IAppEconomy* Economic = nullptr;
  stk::AudioData* AudioData = nullptr;
  AudioController* MusicController = nullptr;
  AudioController* SoundsController = nullptr;
  SField<DateTime> SavedTime;
  stk::SaveData* SaveData = nullptr;
  stk::SceneLoader* SceneLoader = nullptr;
  // The application's screen (the MainUI), or null.
  IAppScreen* MainUI = nullptr;
  IAppScreen* Screen() const;
  Sprite HungerSprite = kNoSprite;
  Sprite SleepSprite = kNoSprite;

  // The device's Android SDK level through the device bridge. Throws when it cannot be read.
  static int getSDKInt();

  void Awake() override;
  void Start() override;

 private:
  void TuneForDevice();
  void StartMusic();
  bool Require(const void* reference, const char* name);
  Routine C_TimeSave();
};

}  // namespace stk
