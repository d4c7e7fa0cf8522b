/*
 * Keeps an image's fill within 0..1 and gives the pixel size of what it shows.
 */
#include "platform/ui/Image.h"

#include "platform/render/Pictures.h"

#include <algorithm>
#include <cmath>

namespace stk {

STK_REGISTER_COMPONENT(Image)

void Image::SetFillAmount(float amount) {
  fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

float Image::DrawnFill() const {
  // fillAmount is a public field that can be set without SetFillAmount, so it is clamped again
  // here.
  return std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
}

glm::vec2 Image::SpriteSize() const {
  if (const PixelImage* image = Pictures::Get(picture))
    return {static_cast<float>(image->width), static_cast<float>(image->height)};
  if (!HasSprite(sprite)) return {0.0f, 0.0f};
  return {static_cast<float>(SpriteAtlas::kCellSize), static_cast<float>(SpriteAtlas::kCellSize)};
}

}  // namespace stk
