#pragma once
// The unit meshes of the shapes the scene is built from (see RenderFrame.h for their
// extents). Low-poly on purpose: the renderer shades each triangle flat, so shared vertices
// are enough and faces stay crisp.
#include "platform/render/RenderFrame.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace stk {

struct ShapeMesh {
  std::vector<glm::vec3> positions;
  std::vector<std::uint16_t> indices;  // triangles, counter-clockwise seen from outside

  static ShapeMesh Build(ShapeKind kind);

 private:
  void OrientOutwards(const glm::vec3& inside);
};

}  // namespace stk
