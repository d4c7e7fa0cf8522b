#include "platform/render/FaceMesh.h"

#include <glm/geometric.hpp>

#include <array>
#include <limits>
#include <utility>

namespace stk {

FaceMesh FaceMesh::Build(const ShapeMesh& mesh, bool twoSided) {
  std::vector<std::array<std::uint16_t, 3>> triangles;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    triangles.push_back({mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
  if (twoSided) {
    const std::size_t front = triangles.size();
    for (std::size_t t = 0; t < front; ++t)
      triangles.push_back({triangles[t][0], triangles[t][2], triangles[t][1]});
  }

  constexpr std::uint16_t kNone = std::numeric_limits<std::uint16_t>::max();
  std::vector<bool> ends(mesh.positions.size(), false);  // some triangle ends on it already
  std::vector<std::uint16_t> placed(mesh.positions.size(), kNone);  // a vertex standing there
  FaceMesh out;
  // First each triangle gets its own last vertex. Turning its corners round keeps its
  // winding; ending on a corner no other triangle ends on spreads the copies so that
  // every corner has one to share.
  for (auto& tri : triangles) {
    for (int turn = 0; turn < 3 && ends[tri[2]]; ++turn) tri = {tri[1], tri[2], tri[0]};
    ends[tri[2]] = true;
    const glm::vec3 a = mesh.positions[tri[0]], b = mesh.positions[tri[1]],
                    c = mesh.positions[tri[2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    const auto id = static_cast<std::uint16_t>(out.vertices.size());
    out.vertices.push_back({c, length > 0 ? n / length : glm::vec3(0, 1, 0)});
    if (placed[tri[2]] == kNone) placed[tri[2]] = id;
  }
  // Then the other two corners share what stands there (a corner no triangle ends on gets
  // a plain vertex; its normal is never used).
  for (std::size_t t = 0; t < triangles.size(); ++t) {
    for (int corner = 0; corner < 2; ++corner) {
      const std::uint16_t p = triangles[t][static_cast<std::size_t>(corner)];
      if (placed[p] == kNone) {
        placed[p] = static_cast<std::uint16_t>(out.vertices.size());
        out.vertices.push_back({mesh.positions[p], glm::vec3(0, 1, 0)});
      }
      out.indices.push_back(placed[p]);
    }
    out.indices.push_back(static_cast<std::uint16_t>(t));
  }
  return out;
}

}  // namespace stk
