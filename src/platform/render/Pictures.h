#pragma once
// Images the game paints while it runs (the town map), shown whole by UI quads
// (UiQuad::pictureId). Each slot keeps a version that grows with every repaint, so a
// renderer uploads a picture again only when it changed.
#include "platform/render/PixelImage.h"

#include <cstdint>
#include <vector>

namespace stk {

class Pictures {
 public:
  // Stores image in slot id, or in a free slot when id is not one in use; answers the slot.
  static int Store(int id, PixelImage image);
  // Frees the slot (its owner is gone); a later Store may take it.
  static void Release(int id);
  // Null for an id that names no slot.
  static const PixelImage* Get(int id);
  static std::uint32_t Version(int id);
  static int Count();

 private:
  struct Slot {
    PixelImage image;
    std::uint32_t version = 0;  // 0: free
  };
  static std::vector<Slot>& Slots();
};

}  // namespace stk
