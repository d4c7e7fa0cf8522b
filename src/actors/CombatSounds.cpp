#include "actors/CombatSounds.h"

#include <cstdint>
#include <map>
#include <string>

#include "audio/AudioController.h"
#include "audio/AudioData.h"
#include "core/MainScript.h"
#include "platform/core/StateDump.h"

namespace stk {

namespace {

const char* ListName(CombatSounds::List list) {
  if (list == &SoundsData::MeleeHit) return "MeleeHit";
  if (list == &SoundsData::Shoot) return "Shoot";
  if (list == &SoundsData::ZombieArrr) return "ZombieArrr";
  if (list == &SoundsData::ZombieDie) return "ZombieDie";
  if (list == &SoundsData::CitizenDie) return "CitizenDie";
  return "?";
}

// The pick of a clip has its own stream (xorshift64*), so that what is heard never disturbs
// the game's random draws: a fight goes the same with or without its sounds.
std::size_t PickClip(std::size_t count) {
  static std::uint64_t state = 0x9E3779B97F4A7C15ull;
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return static_cast<std::size_t>((state * 0x2545F4914F6CDD1Dull) >> 33) % count;
}

std::map<std::string, std::map<std::string, int>>& Played() {
  static std::map<std::string, std::map<std::string, int>> played;
  return played;
}

}  // namespace

void CombatSounds::PlayRand(AudioController* controller, List list, const char* who) {
  MainScript* main = MainScript::Instance;
  // A player without a sound source is silent: only what reaches a source counts as heard.
  if (!controller || !controller->AudioSource() || !main || !main->AudioData) return;
  const std::vector<AudioClip>& clips = main->AudioData->Sounds.*list;
  if (clips.empty()) return;
  controller->Play(clips[PickClip(clips.size())]);
  ++Played()[who][ListName(list)];
  StateDump::AddSection("combatSounds", [] {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [source, lists] : Played()) {
      for (const auto& [name, count] : lists) out[source][name] = count;
    }
    return out;
  });
}

}  // namespace stk
