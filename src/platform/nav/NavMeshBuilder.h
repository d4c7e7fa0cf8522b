#pragma once
// Builds a single-tile Detour navigation mesh from walkable boxes and obstacle boxes with
// Recast. The builder keeps its scratch buffers between builds: a town is rebuilt inside a
// frame whenever a building changes stage.
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavBuildInput.h"

class dtNavMesh;
class rcContext;
struct rcHeightfield;

namespace stk {

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

class NavMeshBuilder {
 public:
  NavMeshBuilder();
  ~NavMeshBuilder();
  NavMeshBuilder(const NavMeshBuilder&) = delete;
  NavMeshBuilder& operator=(const NavMeshBuilder&) = delete;

  // The new mesh, or null with `error` set (no ground, nothing walkable, Recast failure).
  NavMeshPtr Build(const NavBuildInput& input, std::string& error);

  // Polygons of the last successful build (for tests and statistics).
  int LastPolyCount() const { return lastPolyCount_; }

 private:
  void CollectGround(const NavBuildInput& input);
  void AddColumns(const NavBuildInput::Box& box, rcHeightfield& hf, int mergeThr, float inset);
  bool ComputeBounds(const NavBuildInput& input, float* bmin, float* bmax) const;

  std::unique_ptr<rcContext> ctx_;
  std::vector<float> verts_;
  std::vector<int> tris_;
  std::vector<unsigned char> areas_;
  std::vector<const NavBuildInput::Box*> columns_;
  int lastPolyCount_ = 0;
};

}  // namespace stk
