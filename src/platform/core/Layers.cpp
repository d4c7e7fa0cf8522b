/*
 * Translates between layer names and layer indexes through one constant table, and turns sets of
 * names into bit masks. An index is simply a name's position in the table, so moving an entry
 * renumbers that layer. Masks are built by looking up each name the same way as a single lookup,
 * so both follow the same matching rules. Nothing here changes at run time.
 */
#include "platform/core/Layers.h"

#include <array>

namespace stk {
namespace {
// The project's layer table; the first entries are the engine's own.
constexpr std::array<std::string_view, Layers::kCount> kNames = {"Default",
                                                                 "TransparentFX",
                                                                 "Ignore Raycast",
                                                                 "",
                                                                 "Water",
                                                                 "UI",
                                                                 "Ground",
                                                                 "Building",
                                                                 "Wall",
                                                                 "Citizen",
                                                                 "Enemy",
                                                                 "ActionPoint",
                                                                 "Obstacle",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 ""};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Refused before the search, so an empty name never resolves to a slot.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    // Exact, case-sensitive comparison; scanning upwards means the lowest index wins if a name
    // stands twice.
    if (kNames[i] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  // The range is tested first because the array's index operator does not check it; a -1 from a
  // failed lookup comes back as an empty string.
  return layer >= 0 && layer < kCount ? std::string(kNames[layer]) : std::string();
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // A failed lookup is -1, and shifting by a negative count is undefined, so it is skipped.
    // "Ground" (6) and "Wall" (8) give 64 | 256 = 320; a repeated name sets the same bit again.
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

}  // namespace stk
