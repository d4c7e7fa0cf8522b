/*
 * Holds the one shared set of settings fields. Reset swaps in blank, keyless values without
 * writing to the store, so the saved entries survive it.
 */
#include "core/StoredSettings.h"

namespace stk {

SField<bool> StoredSettings::MusicActive;
SField<bool> StoredSettings::SoundActive;
SField<bool> StoredSettings::VibroActive;
SField<float> StoredSettings::MusicVolume;
SField<float> StoredSettings::SoundVolume;
bool StoredSettings::Opened = false;

void StoredSettings::Reset() {
  MusicActive = SField<bool>();
  SoundActive = SField<bool>();
  VibroActive = SField<bool>();
  MusicVolume = SField<float>();
  SoundVolume = SField<float>();
  Opened = false;
}

}  // namespace stk
