#pragma once
// The fight's sounds (hits, shots, growls, deaths) from the game's sound catalogue.
#include <vector>

#include "audio/SoundsData.h"

namespace stk {

class AudioController;

class CombatSounds {
 public:
  using List = std::vector<AudioClip> SoundsData::*;
  // A random clip of one list of the catalogue; nothing without a player or a catalogue.
  static void PlayRand(AudioController* controller, List list);
};

}  // namespace stk
