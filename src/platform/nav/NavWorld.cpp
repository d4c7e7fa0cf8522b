/*
 * Ties a Detour mesh, its query object and the agent crowd together and advances the agents once a
 * frame. SetMesh gives a new mesh to both the query and the crowd, so searches and agents work on
 * the same polygons. The searches first snap their points to the mesh through Nearest and hand the
 * polygon it finds to Detour. Surfaces and agents are held as bare pointers, so they must
 * unregister before they are destroyed.
 */
#include "platform/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>

#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"

namespace stk {

namespace {
constexpr int kMaxPath = 512;
constexpr int kMaxStraight = 256;
// Half sizes of the search box around an endpoint: 2 to either side in x and z, 4 up and down.
constexpr float kEndpointExtents[3] = {2, 4, 2};
}  // namespace

NavWorld& NavWorld::Get() {
  Engine& engine = Engine::Get();
  if (NavWorld* world = engine.Service<NavWorld>()) return *world;
  auto world = std::make_shared<NavWorld>();
  // The hook holds a weak pointer, so it does not keep the world alive and does nothing once the
  // world is gone.
  std::weak_ptr<NavWorld> weak = world;
  world->hook_ = engine.AddHook(FramePhase::LateUpdate, [weak] {
    if (auto w = weak.lock()) w->Step(Time::DeltaTime());
  });
  engine.SetService<NavWorld>(world);
  return *world;
}

NavWorld* NavWorld::Find() { return Engine::Get().Service<NavWorld>(); }

NavWorld::NavWorld() : query_(dtAllocNavMeshQuery()), filter_(std::make_unique<dtQueryFilter>()) {}

NavWorld::~NavWorld() {
  for (NavAgent* a : agents_) a->DetachFromWorld();
  // The crowd lets go of the mesh before the mesh goes.
  crowd_.SetMesh(nullptr);
  dtFreeNavMeshQuery(query_);
}

void NavWorld::SetMesh(NavMeshPtr mesh, const NavSurface* owner) {
  // An object placed while there was no mesh (or since the last step) goes onto the new mesh
  // where it stands now, not where the crowd last saw it.
  for (NavAgent* a : agents_) a->FollowTransform();
  // The old mesh stays in this local until the function returns, because the crowd may refer to it
  // until its own SetMesh below.
  NavMeshPtr old = std::move(mesh_);
  mesh_ = std::move(mesh);
  meshOwner_ = mesh_ ? owner : nullptr;
  if (mesh_) query_->init(mesh_.get(), 4096);
  crowd_.SetMesh(mesh_.get());
  for (NavAgent* a : agents_) a->AfterMeshChange();
}

void NavWorld::ClearMesh(const NavSurface* owner) {
  // A surface whose mesh was replaced by another surface's must not take the newer one away.
  if (mesh_ && owner == meshOwner_) SetMesh(nullptr, nullptr);
}

dtPolyRef NavWorld::Nearest(const glm::vec3& point, const float* extents,
                            glm::vec3& nearest) const {
  // Also keeps query_ from being used after the mesh was dropped, as SetMesh does not
  // re-initialise it then.
  if (!mesh_) return 0;
  dtPolyRef ref = 0;
  query_->findNearestPoly(&point.x, extents, filter_.get(), &ref, &nearest.x);
  return ref;
}

bool NavWorld::SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& out) const {
  if (maxDistance < 0) return false;
  float ext[3] = {maxDistance, maxDistance, maxDistance};
  glm::vec3 nearest;
  if (!Nearest(point, ext, nearest)) return false;
  // The box reaches further at its corners than maxDistance: with 1, a point 0.9 off in both x and
  // z lies in the box but 1.27 away.
  if (glm::distance(nearest, point) > maxDistance) return false;
  out = nearest;
  return true;
}

bool NavWorld::Raycast(const glm::vec3& from, const glm::vec3& to, NavRaycastHit& hit) const {
  hit = {};
  glm::vec3 start;
  dtPolyRef ref = Nearest(from, kEndpointExtents, start);
  if (!ref) {  // not on the mesh: blocked where it stands
    hit.hit = true;
    hit.position = from;
    return true;
  }
  float t = 0;
  float normal[3] = {0, 0, 0};
  int n = 0;
  dtPolyRef visited[kMaxPath];
  query_->raycast(ref, &start.x, &to.x, filter_.get(), &t, normal, visited, &n, kMaxPath);
  // Detour leaves t huge when the end is reached, so a value up to 1 is a wall at that fraction of
  // the way: 0.25 on a 10 m line is 2.5 m.
  hit.hit = t <= 1.0f;
  glm::vec3 end = to;
  // The walk is flat: the hit is placed at the start's height, then takes the height of the last
  // polygon visited.
  end.y = start.y;
  hit.position = hit.hit ? start + (end - start) * t : to;
  if (hit.hit) hit.normal = {normal[0], normal[1], normal[2]};
  if (hit.hit && n > 0) {
    float h = 0;
    if (dtStatusSucceed(query_->getPolyHeight(visited[n - 1], &hit.position.x, &h))) {
      hit.position.y = h;
    }
  }
  hit.distance = glm::distance(start, hit.position);
  return hit.hit;
}

bool NavWorld::FindPath(const glm::vec3& from, const glm::vec3& to, NavPath& path) const {
  path.Clear();
  glm::vec3 start, end;
  dtPolyRef startRef = Nearest(from, kEndpointExtents, start);
  if (!startRef) return false;
  dtPolyRef endRef = Nearest(to, kEndpointExtents, end);
  if (!endRef) {
    float ext[3];
    NavCrowd::CoveringExtents(mesh_.get(), &to.x, ext);
    endRef = Nearest(to, ext, end);
  }
  if (!endRef) return false;
  dtPolyRef polys[kMaxPath];
  int npolys = 0;
  query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(), polys, &npolys, kMaxPath);
  if (npolys == 0) return false;
  glm::vec2 gap(end.x - to.x, end.z - to.z);
  // A target more than 5 cm beside the mesh makes the path Partial even when its polygon is
  // reached: 0.3 m off gives 0.09 against 0.0025. Height is ignored.
  bool partial = polys[npolys - 1] != endRef || glm::dot(gap, gap) > 0.05f * 0.05f;
  if (polys[npolys - 1] != endRef) {
    // The search stopped short, so the path ends where its last polygon comes closest to the
    // target.
    query_->closestPointOnPoly(polys[npolys - 1], &to.x, &end.x, nullptr);
  }
  float straight[kMaxStraight * 3];
  int ns = 0;
  query_->findStraightPath(&start.x, &end.x, polys, npolys, straight, nullptr, nullptr, &ns,
                           kMaxStraight);
  for (int i = 0; i < ns; ++i) {
    path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  }
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return ns > 0;
}

void NavWorld::Step(float dt) {
  for (NavAgent* a : agents_) a->BeforeCrowdStep();
  crowd_.Update(dt);
  for (NavAgent* a : agents_) a->AfterCrowdStep(dt);
}

void NavWorld::AddSurface(NavSurface* surface) {
  if (std::find(surfaces_.begin(), surfaces_.end(), surface) == surfaces_.end()) {
    surfaces_.push_back(surface);
  }
}

void NavWorld::RemoveSurface(NavSurface* surface) {
  std::erase(surfaces_, surface);
  ClearMesh(surface);
}

void NavWorld::AddAgent(NavAgent* agent) {
  if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

// Fills the gap with the last agent, so the list's order is not kept; an unknown agent is ignored.
void NavWorld::RemoveAgent(NavAgent* agent) {
  auto it = std::find(agents_.begin(), agents_.end(), agent);
  if (it == agents_.end()) return;
  *it = agents_.back();
  agents_.pop_back();
}

}  // namespace stk
