#pragma once
// Moves agents over a Detour navigation mesh: paths through the polygon corridor, steering
// to the next corner, local avoidance of walls and of other agents, and collision pushes.
//
// Unlike dtCrowd, avoidance respects priority: an agent steers around, and is pushed by,
// only agents of the same or a more important priority, so the more important of two
// walks straight and the other steps aside. Path requests are resolved in full at the next
// update (never queued for long), and the agent count grows on demand.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/nav/NavAgentGrid.h"
#include "platform/nav/NavAvoidance.h"
#include "platform/nav/NavCrowdAgent.h"
#include "platform/nav/NavThreadChoice.h"
#include "platform/nav/NavWorkers.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace stk {

class NavCrowd {
 public:
  NavCrowd();
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // A new mesh (or none): every agent is placed again where it stands and its move request,
  // if any, is planned again from there.
  void SetMesh(const dtNavMesh* mesh);
  bool HasMesh() const { return mesh_ != nullptr; }

  int AddAgent(const NavAgentParams& params, const glm::vec3& pos);
  void RemoveAgent(int id);
  NavCrowdAgent* Agent(int id) {
    if (id < 0 || id >= static_cast<int>(agents_.size()) || !agents_[id]->inUse) return nullptr;
    return agents_[id];
  }
  const NavCrowdAgent* Agent(int id) const { return const_cast<NavCrowd*>(this)->Agent(id); }
  int AgentCount() const { return activeCount_; }
  // Capacity hint: storage for this many agents is made ahead.
  void Reserve(int agents);

  // False when the agent is not on the mesh; the path itself is planned at the next update.
  bool RequestMove(int id, const glm::vec3& destination);
  void ResetMove(int id);
  // Puts the agent on the mesh at the nearest point of pos and drops its path.
  bool Warp(int id, const glm::vec3& pos);
  // Keeps the move request but starts again from pos (the object was moved by other code).
  bool Teleport(int id, const glm::vec3& pos);

  // Half extents around point that take in the whole mesh.
  static void CoveringExtents(const dtNavMesh* mesh, const float* point, float* ext);

  // Plans pending requests, then moves every agent by dt seconds. A crowd of more than a
  // few hundred agents spreads each agent's work over its threads; the result is the same
  // to the bit as on one.
  void Update(float dt);

  // Threads a big crowd's step uses, the caller's included (1: the caller's only); 0, the
  // default, lets the crowd choose among 1 and up to what the machine offers
  // (NavWorkers::DefaultThreads) by the time its steps take.
  void SetThreads(int threads);
  int Threads() const;

 private:
  bool Place(NavCrowdAgent& ag, const float* pos);
  void PlanPending();
  void Plan(NavCrowdAgent& ag);
  void NearestReachable(NavCrowdAgent& ag, float* endPos, int& n);
  // What one thread works with: its own query of the mesh and velocity sampler.
  struct Lane {
    dtNavMeshQuery* query = nullptr;
    NavAvoidance avoidance;
  };
  // An agent's place and what the collision pushes need of it.
  struct Body {
    float x = 0, z = 0;
    float dx = 0, dz = 0;  // push of this iteration
    float radius = 0;
    int priority = 0;
    bool on = false;                       // on the mesh
    bool moved = false;                    // by the last pass
    int contactBegin = 0, contactEnd = 0;  // its near neighbours in contacts_
  };
  void MakeLanes(int threads);
  template <class F>
  void ForEachLive(bool threaded, F&& f);
  void RefreshCorners(NavCrowdAgent& ag, dtNavMeshQuery* query);
  bool CornersHold(const NavCrowdAgent& ag) const;
  void BuildGrid();
  void FindNeighbours(int id);
  void UpdateBoundary(NavCrowdAgent& ag, dtNavMeshQuery* query);
  void Steer(NavCrowdAgent& ag);
  void Avoid(int id, NavAvoidance& avoidance);
  void Integrate(NavCrowdAgent& ag, float dt);
  void ResolveCollisions(bool threaded);
  void Push(int id, int iter);
  void BuildContacts(bool threaded);
  template <class Out>
  void NearPairs(int id, Out&& out) const;
  static bool Broken(const Body& b);
  void MoveOnSurface(NavCrowdAgent& ag, dtNavMeshQuery* query);
  bool MoveWithinFirstPoly(NavCrowdAgent& ag, dtNavMeshQuery* query);
  void NoteFlatPolygons();
  float FlatHeight(dtPolyRef ref) const;  // NaN where the polygon is not flat
  float CollisionRange(const NavCrowdAgent& ag) const { return ag.params.radius * 8.0f; }

  const dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  std::unique_ptr<dtObstacleAvoidanceParams> avoidParams_;
  // Cells of 2 m: the neighbour range of a usual agent (4 m) spans a few of them.
  NavAgentGrid grid_{2.0f};
  float placeExtents_[3] = {2, 4, 2};

  // Agents by id, side by side in blocks (a step visits them in the order of their ids).
  static constexpr int kBlockAgents = 128;
  std::vector<std::unique_ptr<NavCrowdAgent[]>> blocks_;
  std::vector<NavCrowdAgent*> agents_;
  std::vector<int> freeIds_;
  std::vector<int> live_;  // ids in use, rebuilt lazily
  bool liveDirty_ = true;
  int activeCount_ = 0;
  unsigned step_ = 0;  // steps taken: which half of a big crowd searches and samples
  std::vector<Body> bodies_;
  std::vector<int> contacts_;
  std::vector<int> involved_;  // agents with near neighbours, by id
  // A small crowd's places, for the plain neighbour scan that stands in for the grid.
  struct Spots {
    std::vector<float> x, y, z;
    std::vector<int> id;
    void Clear() {
      x.clear();
      y.clear();
      z.clear();
      id.clear();
    }
  };
  Spots spots_;
  bool small_ = false;
  std::vector<std::vector<float>> flatHeights_;  // by tile and polygon (NoteFlatPolygons)
  std::vector<dtPolyRef> pathBuffer_;
  std::vector<dtPolyRef> reachBuffer_;
  std::vector<Lane> lanes_;  // by thread; [0] the caller's, with query_ (MakeLanes)
  bool fixedThreads_ = false;
  NavThreadChoice choice_;
  // Last: its threads stop before anything they use goes.
  NavWorkers workers_;
};

}  // namespace stk
