#pragma once
// A shape's mesh laid out for flat shading from the last (provoking) vertex of each
// triangle: every triangle ends on a vertex of its own that carries its face normal, and
// its other two corners reuse whatever vertex already sits there. A face then costs about
// one vertex to light instead of three, and the colour is the same over the whole face.
#include "platform/render/ShapeMesh.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace stk {

struct FaceMesh {
  struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
  };
  std::vector<Vertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles; the last corner of each is its own

  // twoSided adds each triangle turned round, so the shape shows from behind with back
  // faces culled (a plane seen from below).
  static FaceMesh Build(const ShapeMesh& mesh, bool twoSided);
};

}  // namespace stk
