/*
 * Groups the game's effect clips in one record and describes it to the reflection layer. Events
 * with a single sound hold one clip, and events with variants hold a list.
 */
#pragma once
// The sound clips of the game; single clips are played with Play, lists with PlayRand.
#include <vector>

#include "platform/media/AudioClip.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

struct SoundsData {
  AudioClip ButtonClick;
  AudioClip FailInteraction;
  AudioClip SuccessInteraction;
  AudioClip BuildStart;
  AudioClip BuildEnd;
  AudioClip OpenMenu;
  std::vector<AudioClip> MeleeHit;
  std::vector<AudioClip> Shoot;
  std::vector<AudioClip> ZombieArrr;
  std::vector<AudioClip> ZombieDie;
  std::vector<AudioClip> CitizenDie;

  // The strings are the names the reflection layer knows the fields by, separate from the C++
  // members. A new clip needs both a member and an entry here, or that layer does not see it.
  static void Reflect(RecordBuilder<SoundsData>& r) {
    r.Field("ButtonClick", &SoundsData::ButtonClick)
        .Field("FailInteraction", &SoundsData::FailInteraction)
        .Field("SuccessInteraction", &SoundsData::SuccessInteraction)
        .Field("BuildStart", &SoundsData::BuildStart)
        .Field("BuildEnd", &SoundsData::BuildEnd)
        .Field("OpenMenu", &SoundsData::OpenMenu)
        .Field("MeleeHit", &SoundsData::MeleeHit)
        .Field("Shoot", &SoundsData::Shoot)
        .Field("ZombieArrr", &SoundsData::ZombieArrr)
        .Field("ZombieDie", &SoundsData::ZombieDie)
        .Field("CitizenDie", &SoundsData::CitizenDie);
  }
};

}  // namespace stk
