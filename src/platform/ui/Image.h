#pragma once
// A rectangle showing a sprite of the icon atlas (or a plain colour), optionally filled only
// in part: a bar, a countdown ring.
#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteCodec.h"

namespace stk {

STK_ENUM(FillMethod, "Horizontal", "Vertical", "Radial")

class Image : public Graphic {
  STK_COMPONENT(Image)
 public:
  static void Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillReversed", &Image::fillReversed)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("cornerRadius", &Image::cornerRadius);
  }

  Sprite sprite = kNoSprite;
  float fillAmount = 1.0f;  // 0..1; values outside are clamped when set or drawn
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillReversed = false;
  bool preserveAspect = false;  // fit the sprite's proportions inside the rectangle
  float cornerRadius = 0.0f;    // canvas units
  // Set by code, not scene data: >= 0 shows that picture of Pictures (a painted map) in
  // place of the sprite.
  int picture = -1;

  // Stores fillAmount clamped to 0..1 (not-a-number counts as 0).
  void SetFillAmount(float amount);
  // Fill used for drawing: fillAmount clamped to 0..1.
  float DrawnFill() const;
  // Pixel size of the picture or else the sprite (0, 0 without either).
  glm::vec2 SpriteSize() const;
};

}  // namespace stk
