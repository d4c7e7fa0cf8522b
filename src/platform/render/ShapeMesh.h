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

  // coarse: fewer segments for round shapes, for those drawn only a few pixels across.
  static ShapeMesh Build(ShapeKind kind, bool coarse = false);

 private:
  void OrientOutwards(const glm::vec3& inside);
};

}  // namespace stk
