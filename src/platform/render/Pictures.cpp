/*
 * Keeps painted images in one list of slots shared by the whole process and addressed by index.
 * Store fills a slot, Release empties it without shrinking the list, and Version lets a reader
 * tell whether its copy is out of date.
 */
#include "platform/render/Pictures.h"

#include <utility>

namespace stk {

// The local static is built on first use, whichever method comes first.
std::vector<Pictures::Slot>& Pictures::Slots() {
  static std::vector<Slot> slots;
  return slots;
}

namespace {
// Versions count across every slot, so a slot taken again never repeats one a renderer saw.
std::uint32_t lastVersion = 0;
}  // namespace

int Pictures::Store(int id, PixelImage image) {
  std::vector<Slot>& slots = Slots();
  const bool inUse = id >= 0 && id < static_cast<int>(slots.size()) &&
                     slots[static_cast<std::size_t>(id)].version != 0;
  if (!inUse) {
    id = -1;
    // The lowest free slot wins: versions 3, 0, 5 give slot 1. The answer can differ from the id
    // passed in, so the caller must keep the returned one.
    for (std::size_t i = 0; i < slots.size() && id < 0; ++i)
      if (slots[i].version == 0) id = static_cast<int>(i);
    if (id < 0) {
      slots.emplace_back();
      id = static_cast<int>(slots.size()) - 1;
    }
  }
  Slot& slot = slots[static_cast<std::size_t>(id)];
  slot.image = std::move(image);
  // Incrementing first makes the first version 1, since 0 marks a free slot.
  slot.version = ++lastVersion;
  return id;
}

void Pictures::Release(int id) {
  std::vector<Slot>& slots = Slots();
  if (id < 0 || id >= static_cast<int>(slots.size())) return;
  slots[static_cast<std::size_t>(id)] = Slot{};
}

// A Store that appends a slot may move the others in memory, so the pointer must not be kept
// across one.
const PixelImage* Pictures::Get(int id) {
  const std::vector<Slot>& slots = Slots();
  if (id < 0 || id >= static_cast<int>(slots.size())) return nullptr;
  const Slot& slot = slots[static_cast<std::size_t>(id)];
  return slot.version != 0 ? &slot.image : nullptr;
}

std::uint32_t Pictures::Version(int id) {
  const std::vector<Slot>& slots = Slots();
  if (id < 0 || id >= static_cast<int>(slots.size())) return 0;
  return slots[static_cast<std::size_t>(id)].version;
}

// Free slots count too: this is the bound for walking the ids, not the number of pictures in use.
int Pictures::Count() { return static_cast<int>(Slots().size()); }

}  // namespace stk
