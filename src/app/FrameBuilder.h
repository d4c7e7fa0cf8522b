#pragma once
// Gathers what the window draws each frame: the main camera's view and clear colour, the
// level's light, the shapes and live particles, the world billboards and the screen
// canvases.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.h"

namespace stk {

class FrameBuilder {
 public:
  static RenderFrame Build(glm::ivec2 viewport);

  // Every shape active and enabled, as a mesh instance.
  static void CollectShapes(std::vector<MeshInstance>& out);
  // Every live particle of the effects active and enabled, as a small fading mesh.
  static void CollectParticles(std::vector<MeshInstance>& out);
  // Darkens the ambient light and the sky as the sun's intensity falls below 1.
  static void DimForNight(RenderFrame& frame);
};

}  // namespace stk
