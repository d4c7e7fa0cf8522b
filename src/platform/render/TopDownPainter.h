#pragma once
// Paints shapes seen straight from above into an image, a map of the town: each pixel
// shows the highest opaque shape over its spot of ground, lit a little from the north-west
// so that roofs stand out from the grass, with a dark rim where heights jump.
#include "platform/render/PixelImage.h"
#include "platform/render/RenderFrame.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace stk {

struct TopDownArea {
  glm::vec2 centre{0.0f};  // world x and z at the middle of the image
  glm::vec2 size{1.0f};    // world x and z the image spans
  // The image's right is +x and its top +z unless turned: a camera that looks along +z in
  // this right-handed world sees +x on its left.
  bool flipX = false;
  bool flipZ = false;
};

class TopDownPainter {
 public:
  // Pixels where no shape stands get background. Shapes that are see-through (alpha below
  // 1) are left out: mist, halos and glows are not ground. A size below 1 gives an empty image.
  static PixelImage Paint(const std::vector<MeshInstance>& meshes, const TopDownArea& area,
                          int width, int height, glm::vec3 background);

  // Image position (x to the right, y down, 0..1) of a world point.
  static glm::vec2 ToImage(const TopDownArea& area, glm::vec3 world);
};

}  // namespace stk
