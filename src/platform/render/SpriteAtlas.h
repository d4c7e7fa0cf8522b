#pragma once
// The game's icons, painted in code at start-up into one RGBA atlas (no image files).
//
// Sprite ids are the numbers rich text uses in <sprite=N> and the ids UiQuad carries; 0, 1
// and 2 are the currency icons in currency-type order. Scene files may name sprites instead
// ("Food", "Hand", "Circle"); IdByName maps those names.
#include "platform/render/PixelImage.h"

#include <glm/vec4.hpp>

#include <string_view>

namespace stk {

enum class Sprite : int {
  Food = 0,
  Wood,
  Iron,
  Hunger,
  Sleep,
  Hand,
  Frame,
  Circle,
  Arrow,
  Lock,
  Ring,
  Citizen,
  Clock,
  Check,
  Cross,
  Star,
  Heart,
  Gear,
  Hammer,
  Music,
  Sound,
  Panel,
  // Buildings, each with its own picture.
  Wheat,
  Saw,
  Pick,
  Bread,
  Bow,
  Anvil,
  Stakes,
  TownHall,
  // Settings and HUD.
  Phone,   // vibration
  Zombie,  // the next wave
  Count
};

class SpriteAtlas {
 public:
  static constexpr int kCellSize = 128;
  static constexpr int kColumns = 8;
  static constexpr int kSize = kCellSize * kColumns;
  static constexpr int kWhiteCell = kColumns * kColumns - 1;  // backs plain-colour quads

  SpriteAtlas();

  const PixelImage& Image() const { return image_; }
  // (u0, v0, u1, v1) with v counted from the top row; unknown ids and -1 give a patch of
  // plain white so that they draw as a coloured rectangle.
  static glm::vec4 UvRect(int spriteId);
  static bool IsKnown(int spriteId);

  static int IdByName(std::string_view name);  // -1 when not an icon name
  static std::string_view Name(int spriteId);  // empty when unknown

 private:
  void PaintAll();
  PixelImage image_;
};

}  // namespace stk
