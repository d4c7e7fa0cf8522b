#pragma once
// The music clips: the background cycle, and music for waves.
#include <vector>

#include "platform/media/AudioClip.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

struct MusicData {
  std::vector<AudioClip> Simple;
  std::vector<AudioClip> ZombieWaves;

  static void Reflect(RecordBuilder<MusicData>& r) {
    r.Field("Simple", &MusicData::Simple).Field("ZombieWaves", &MusicData::ZombieWaves);
  }
};

}  // namespace stk
