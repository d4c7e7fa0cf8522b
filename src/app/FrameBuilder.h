#pragma once
// Gathers what the window draws each frame: the main camera's view and clear colour, the
// level's light, the shapes and live particles, the world billboards and the screen
// canvases.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.h"

namespace stk {

class Animator;

class FrameBuilder {
 public:
  static RenderFrame Build(glm::ivec2 viewport);

  // Every shape active and enabled, as a mesh instance; the parts of animated figures posed
  // for their animator's state.
  static void CollectShapes(std::vector<MeshInstance>& out);
  // `model` of the part named `part` of a figure whose object is at `body`, moved for the
  // animator's current state and time in it.
  static glm::mat4 PoseOf(const Animator& animator, const std::string& part, const glm::mat4& body,
                          const glm::mat4& model);
  // Every live particle of the effects active and enabled, as a small fading mesh.
  static void CollectParticles(std::vector<MeshInstance>& out);
  // Darkens the ambient light and the sky as the sun's intensity falls below 1.
  static void DimForNight(RenderFrame& frame);
};

}  // namespace stk
