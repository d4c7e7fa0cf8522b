#pragma once
// The fight's sounds (hits, shots, growls, deaths) from the game's sound catalogue. What was
// played is counted by who played it and from which list, for the state dump
// ("combatSounds": {"citizen": {"MeleeHit": 4, ...}, "zombie": {...}}), so that a run can
// tell that the fight was heard.
#include <vector>

#include "audio/SoundsData.h"

namespace stk {

class AudioController;

class CombatSounds {
 public:
  using List = std::vector<AudioClip> SoundsData::*;
  // A random clip of one list of the catalogue, played by `who` ("citizen", "zombie");
  // nothing without a player, a catalogue or a clip in the list.
  static void PlayRand(AudioController* controller, List list, const char* who);
};

}  // namespace stk
