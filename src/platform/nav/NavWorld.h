#pragma once
// The engine's navigation: the current navigation mesh, the crowd that moves every agent
// once per frame (after the each-frame handlers, with the scaled step), and queries on the
// mesh. One per engine, kept as an engine service; made on first use.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/NavRaycastHit.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace stk {

class NavAgent;
class NavSurface;

class NavWorld {
 public:
  // The engine's navigation, made (and hooked into the frame) on first use.
  static NavWorld& Get();
  // The engine's navigation if there is one yet.
  static NavWorld* Find();

  NavWorld();
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // Takes the mesh built by `owner`; agents are placed on it and re-plan their moves.
  void SetMesh(NavMeshPtr mesh, const NavSurface* owner);
  // Drops the mesh if `owner` built it (the surface went away).
  void ClearMesh(const NavSurface* owner);
  bool HasMesh() const { return mesh_ != nullptr; }
  const dtNavMesh* Mesh() const { return mesh_.get(); }
  NavCrowd& Crowd() { return crowd_; }
  NavMeshBuilder& Builder() { return builder_; }

  // Nearest point of the mesh within maxDistance of point.
  bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& out) const;
  // Walks a straight line on the mesh from `from` towards `to`; true when a wall stops it.
  bool Raycast(const glm::vec3& from, const glm::vec3& to, NavRaycastHit& hit) const;
  // Corners of the shortest path; to an unreachable point, the path to the nearest
  // reachable one (status Partial). False when there is no path at all.
  bool FindPath(const glm::vec3& from, const glm::vec3& to, NavPath& path) const;

  // Moves the crowd by dt seconds and writes positions back (the frame hook calls it).
  void Step(float dt);

  // ---- registries (components call these) ----
  void AddSurface(NavSurface* surface);
  void RemoveSurface(NavSurface* surface);
  const std::vector<NavSurface*>& Surfaces() const { return surfaces_; }
  void AddAgent(NavAgent* agent);
  void RemoveAgent(NavAgent* agent);
  std::size_t AgentCount() const { return agents_.size(); }

 private:
  dtPolyRef Nearest(const glm::vec3& point, const float* extents, glm::vec3& nearest) const;

  NavMeshPtr mesh_;
  const NavSurface* meshOwner_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  NavCrowd crowd_;
  NavMeshBuilder builder_;
  std::vector<NavSurface*> surfaces_;
  std::vector<NavAgent*> agents_;
  Engine::HookId hook_ = 0;
};

}  // namespace stk
