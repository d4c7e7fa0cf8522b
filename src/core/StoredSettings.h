#pragma once
// The player's settings as stored: music and sounds on or off with their mixer levels in
// decibels, and vibration on or off. Every settings panel of a run shares them; the first
// one opens them (SettingsUI), with the mixer's own levels as the defaults.
#include "core/SField.h"

namespace stk {

struct StoredSettings {
  static SField<bool> MusicActive;
  static SField<bool> SoundActive;
  static SField<bool> VibroActive;
  static SField<float> MusicVolume;
  static SField<float> SoundVolume;
  // Whether the fields have been opened in this run.
  static bool Opened;

  // A fresh run (tests start one per case): the fields closed again.
  static void Reset();
};

}  // namespace stk
