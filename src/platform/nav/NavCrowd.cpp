#include "platform/nav/NavCrowd.h"

#include "platform/nav/NavWallRun.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

namespace stk {

namespace {

constexpr int kMaxPath = 512;
constexpr int kMaxReach = 4096;  // polygons searched for the nearest reachable point
constexpr int kMaxQueryNodes = 8192;
constexpr float kCollisionResolveFactor = 0.7f;
constexpr int kCollisionIterations = 4;
// The pushes look at pairs nearer than their reach plus this (metres), chosen again once the
// agents have moved half of it less kContactSafety (which covers the rounding of distances).
constexpr float kContactMargin = 0.25f;
constexpr float kContactSafety = 0.01f;
// Agents overlapping by less than this are left as they are: pushes of fractions of a
// millimetre would move agents resting against each other every step, forever.
constexpr float kCollisionSlack = 0.001f;
constexpr float kArrivedEpsilon = 0.01f;  // closer than this counts as being at the target
constexpr float kPartialGap = 0.05f;      // a path ending further from the request is partial
// Agents; beyond this avoidance samples more coarsely.
constexpr int kLargeCrowd = 500;
// Agents; up to this many, neighbours are found by a plain scan of every agent's place
// instead of the grid (a town's few tens of walkers are mostly farther apart than a cell, so
// the grid's rings would probe dozens of empty cells for each).
constexpr int kSmallCrowd = 64;
// Agents; beyond this the per-agent work of a step is shared out among the crowd's threads
// (a town's few tens stay on the caller's thread, with nothing started).
constexpr int kThreadedCrowd = 256;
// Agents a task of a threaded step, next to each other by id.
constexpr int kTaskAgents = 64;
// Nodes of a helper thread's query: it only follows the surface and gathers walls, whose
// searches use the query's own small pool.
constexpr int kLaneQueryNodes = 64;

void Copy(float* dst, const glm::vec3& v) {
  dst[0] = v.x;
  dst[1] = v.y;
  dst[2] = v.z;
}

bool IsZero(const float* v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }

// Share of a collision push an agent takes against a neighbour: the less important agent
// takes all of it, equals share it.
float PushShare(int ownPriority, int otherPriority) {
  if (ownPriority < otherPriority) return 0.0f;
  if (ownPriority > otherPriority) return 1.0f;
  return 0.5f;
}

}  // namespace

void NavCrowd::CoveringExtents(const dtNavMesh* mesh, const float* point, float* ext) {
  dtVset(ext, 0, 0, 0);
  const dtMeshTile* tile = mesh ? mesh->getTile(0) : nullptr;
  if (!tile || !tile->header) return;
  for (int i = 0; i < 3; ++i) {
    ext[i] = std::max(std::fabs(point[i] - tile->header->bmin[i]),
                      std::fabs(point[i] - tile->header->bmax[i])) +
             1.0f;
  }
}

NavCrowd::NavCrowd()
    : query_(dtAllocNavMeshQuery()),
      filter_(std::make_unique<dtQueryFilter>()),
      avoidParams_(std::make_unique<dtObstacleAvoidanceParams>()) {
  static_assert(NavAvoidance::kMaxCircles == NavCrowdAgent::kMaxNeighbours);
  // Detour's "medium" sampling: 22 candidate velocities per agent and frame.
  *avoidParams_ = {};
  avoidParams_->velBias = 0.5f;
  avoidParams_->weightDesVel = 2.0f;
  avoidParams_->weightCurVel = 0.75f;
  avoidParams_->weightSide = 0.75f;
  avoidParams_->weightToi = 2.5f;
  avoidParams_->horizTime = 2.5f;
  avoidParams_->gridSize = 33;
  avoidParams_->adaptiveDivs = 5;
  avoidParams_->adaptiveRings = 2;
  avoidParams_->adaptiveDepth = 2;
  pathBuffer_.resize(kMaxPath);
  reachBuffer_.resize(kMaxReach);
  Reserve(64);
  lanes_.resize(1);
  lanes_[0].query = query_;
  SetThreads(0);
}

NavCrowd::~NavCrowd() {
  workers_.SetThreads(1);  // the threads are gone before what they use
  for (std::size_t i = 1; i < lanes_.size(); ++i) dtFreeNavMeshQuery(lanes_[i].query);
  dtFreeNavMeshQuery(query_);
}

void NavCrowd::SetThreads(int threads) {
  fixedThreads_ = threads >= 1;
  if (!fixedThreads_) {
    threads = NavWorkers::DefaultThreads();
    choice_.SetMost(threads);
  }
  workers_.SetThreads(fixedThreads_ ? threads : 1);
}

// The other threads' tools are made the first time they are needed.
void NavCrowd::MakeLanes(int threads) {
  while (static_cast<int>(lanes_.size()) < threads) {
    lanes_.emplace_back();
    lanes_.back().query = dtAllocNavMeshQuery();
    if (mesh_) lanes_.back().query->init(mesh_, kLaneQueryNodes);
  }
}

int NavCrowd::Threads() const { return workers_.Threads(); }

// f(id, lane) for every live agent: in the order of the ids on the caller's thread, or
// spread over the threads, a run of ids a task. Each writes only its own agent's state, so
// the order makes no difference to what they write. (The ids' order is the agents' order in
// memory: visiting them in the grid's order instead cost more than it saved in the caches.)
template <class F>
void NavCrowd::ForEachLive(bool threaded, F&& f) {
  if (!threaded) {
    for (int id : live_) f(id, lanes_[0]);
    return;
  }
  const int n = static_cast<int>(live_.size());
  workers_.Run((n + kTaskAgents - 1) / kTaskAgents, [&](int task, int thread) {
    const int end = std::min(n, (task + 1) * kTaskAgents);
    Lane& lane = lanes_[static_cast<std::size_t>(thread)];
    for (int i = task * kTaskAgents; i < end; ++i) f(live_[static_cast<std::size_t>(i)], lane);
  });
}

void NavCrowd::Reserve(int agents) { agents_.reserve(agents); }

void NavCrowd::SetMesh(const dtNavMesh* mesh) {
  mesh_ = mesh;
  if (mesh_) {
    query_->init(mesh_, kMaxQueryNodes);
    for (std::size_t i = 1; i < lanes_.size(); ++i) lanes_[i].query->init(mesh_, kLaneQueryNodes);
  }
  NoteFlatPolygons();
  for (auto& slot : agents_) {
    NavCrowdAgent& ag = *slot;
    if (!ag.inUse) continue;
    bool wanted = ag.hasTarget || ag.pending;
    float pos[3];
    dtVcopy(pos, ag.pos);
    if (!Place(ag, pos)) {
      ag.hasTarget = ag.pending = false;
      continue;
    }
    ag.hasTarget = false;
    ag.pending = wanted;
  }
}

int NavCrowd::AddAgent(const NavAgentParams& params, const glm::vec3& pos) {
  int id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
  } else {
    id = static_cast<int>(agents_.size());
    if (id % kBlockAgents == 0) blocks_.push_back(std::make_unique<NavCrowdAgent[]>(kBlockAgents));
    NavCrowdAgent* ag = &blocks_.back()[static_cast<std::size_t>(id % kBlockAgents)];
    ag->corridor = std::make_unique<dtPathCorridor>();
    ag->corridor->init(kMaxPath);
    agents_.push_back(ag);
  }
  NavCrowdAgent& ag = *agents_[id];
  ag.inUse = true;
  ag.params = params;
  ag.hasTarget = ag.pending = ag.partial = false;
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  ag.avoided = false;
  ag.ncorners = ag.nneighbours = 0;
  ag.remaining = 0;
  float p[3];
  Copy(p, pos);
  Place(ag, p);
  ++activeCount_;
  liveDirty_ = true;
  Reserve(activeCount_);
  return id;
}

void NavCrowd::RemoveAgent(int id) {
  NavCrowdAgent* ag = Agent(id);
  if (!ag) return;
  ag->inUse = false;
  ag->onMesh = false;
  freeIds_.push_back(id);
  --activeCount_;
  liveDirty_ = true;
}

bool NavCrowd::Place(NavCrowdAgent& ag, const float* pos) {
  dtVcopy(ag.pos, pos);
  ag.onMesh = false;
  ag.neighboursStale = true;
  ag.cornersFresh = ag.cornersKept = false;
  ag.boundary.reset();
  if (!mesh_) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  query_->findNearestPoly(pos, placeExtents_, filter_.get(), &ref, nearest);
  if (!ref) return false;
  ag.corridor->reset(ref, nearest);
  dtVcopy(ag.pos, nearest);
  ag.onMesh = true;
  return true;
}

bool NavCrowd::RequestMove(int id, const glm::vec3& destination) {
  NavCrowdAgent* ag = Agent(id);
  if (!ag || !ag->onMesh) return false;
  Copy(ag->requested, destination);
  ag->pending = true;
  return true;
}

void NavCrowd::ResetMove(int id) {
  NavCrowdAgent* ag = Agent(id);
  if (!ag) return;
  ag->hasTarget = ag->pending = ag->partial = false;
  ag->ncorners = 0;
  ag->remaining = 0;
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->vel, 0, 0, 0);
  if (ag->onMesh) ag->corridor->reset(ag->corridor->getFirstPoly(), ag->pos);
  ag->cornersFresh = ag->cornersKept = false;
}

bool NavCrowd::Warp(int id, const glm::vec3& pos) {
  NavCrowdAgent* ag = Agent(id);
  if (!ag || !mesh_) return false;
  dtPolyRef ref = 0;
  float p[3], nearest[3];
  Copy(p, pos);
  query_->findNearestPoly(p, placeExtents_, filter_.get(), &ref, nearest);
  if (!ref) return false;
  ResetMove(id);
  Place(*ag, p);
  return true;
}

bool NavCrowd::Teleport(int id, const glm::vec3& pos) {
  NavCrowdAgent* ag = Agent(id);
  if (!ag) return false;
  bool wanted = ag->hasTarget || ag->pending;
  float p[3];
  Copy(p, pos);
  dtVset(ag->vel, 0, 0, 0);
  if (!Place(*ag, p)) {
    ag->hasTarget = ag->pending = false;
    return false;
  }
  ag->hasTarget = false;
  ag->pending = wanted;
  return true;
}

void NavCrowd::Update(float dt) {
  if (liveDirty_) {
    live_.clear();
    for (int i = 0; i < static_cast<int>(agents_.size()); ++i) {
      if (agents_[i]->inUse) live_.push_back(i);
    }
    liveDirty_ = false;
  }
  if (!mesh_) return;
  PlanPending();
  if (dt <= 0) return;

  small_ = activeCount_ <= kSmallCrowd;
  // Each agent's work below writes only that agent's own state (and reads the others' as
  // the phase before left them), so a big crowd's steps are the same spread over threads.
  const bool big = activeCount_ > kThreadedCrowd;
  if (big && !fixedThreads_) workers_.SetThreads(choice_.Threads());
  const bool threaded = big && workers_.Threads() > 1;
  if (threaded) MakeLanes(workers_.Threads());
  const auto start = std::chrono::steady_clock::now();
  BuildGrid();
  // A big crowd samples one refinement level fewer (11 velocities an agent instead of 22):
  // avoidance is most of its step, and in a throng the finer choice is not seen.
  const bool large = activeCount_ > kLargeCrowd;
  avoidParams_->adaptiveDepth = large ? 1 : 2;
  ++step_;
  ForEachLive(threaded, [this](int id, Lane& lane) {
    NavCrowdAgent& ag = *agents_[id];
    if (!ag.onMesh) return;
    // Half of the agents find their neighbours each step, like avoidance below; the others
    // keep last step's list (whose members are met where they are now). In 1/60 s an agent
    // entering the range (4 m for the usual agent) comes a few centimetres nearer: pushes
    // start at a metre.
    bool offStep = (static_cast<unsigned>(id) ^ step_) & 1u;
    if (!offStep || ag.neighboursStale) FindNeighbours(id);
    Steer(ag);
    if (!IsZero(ag.dvel)) UpdateBoundary(ag, lane.query);
  });
  // Half of the agents choose a new avoiding velocity each step and the other half keep the
  // one they chose a step ago (1/60 s old), alternating by id: the acceleration limit lets
  // the actual velocity move only a few centimetres a second within a step anyway. An
  // agent that was not avoiding (it just set off, or walked straight) chooses at once.
  ForEachLive(threaded, [this](int id, Lane& lane) {
    NavCrowdAgent& ag = *agents_[id];
    if (!ag.onMesh) return;
    bool offStep = (static_cast<unsigned>(id) ^ step_) & 1u;
    if (offStep && ag.avoided && !IsZero(ag.dvel) && !IsZero(ag.nvel)) return;
    Avoid(id, lane.avoidance);
  });
  // The pushes work on a compact copy of the places (side by side, by id).
  bodies_.assign(agents_.size(), Body{});
  ForEachLive(threaded, [this, dt](int id, Lane&) {
    NavCrowdAgent& ag = *agents_[id];
    Integrate(ag, dt);
    if (!ag.onMesh) return;
    Body& b = bodies_[static_cast<std::size_t>(id)];
    b.x = ag.pos[0];
    b.z = ag.pos[2];
    b.radius = ag.params.radius;
    b.priority = ag.params.priority;
    b.on = true;
  });
  ResolveCollisions(threaded);
  ForEachLive(threaded, [this](int id, Lane& lane) {
    NavCrowdAgent& ag = *agents_[id];
    if (!ag.onMesh) return;
    const Body& b = bodies_[static_cast<std::size_t>(id)];
    ag.pos[0] = b.x;
    ag.pos[2] = b.z;
    MoveOnSurface(ag, lane.query);
    RefreshCorners(ag, lane.query);
  });
  if (big && !fixedThreads_) {
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    choice_.Took(took.count() / activeCount_);
  }
}

void NavCrowd::PlanPending() {
  for (int id : live_) {
    NavCrowdAgent& ag = *agents_[id];
    if (ag.pending) Plan(ag);
  }
}

// The whole path at once. A destination off the mesh or out of reach becomes the nearest
// point that can be reached, so a request always ends in a path or in no path.
void NavCrowd::Plan(NavCrowdAgent& ag) {
  ag.pending = false;
  ag.hasTarget = ag.partial = false;
  ag.ncorners = 0;
  ag.remaining = 0;
  if (!ag.onMesh) return;
  dtPolyRef endRef = 0;
  float endPos[3];
  query_->findNearestPoly(ag.requested, placeExtents_, filter_.get(), &endRef, endPos);
  if (!endRef) {
    float ext[3];
    CoveringExtents(mesh_, ag.requested, ext);
    query_->findNearestPoly(ag.requested, ext, filter_.get(), &endRef, endPos);
  }
  if (!endRef) return;
  ag.partial = dtVdist2DSqr(endPos, ag.requested) > kPartialGap * kPartialGap;
  int n = 0;
  query_->findPath(ag.corridor->getFirstPoly(), endRef, ag.pos, endPos, filter_.get(),
                   pathBuffer_.data(), &n, kMaxPath);
  if (n == 0) return;
  if (pathBuffer_[n - 1] != endRef) {
    query_->closestPointOnPoly(pathBuffer_[n - 1], ag.requested, endPos, nullptr);
    ag.partial = true;
    NearestReachable(ag, endPos, n);
  }
  ag.corridor->setCorridor(endPos, pathBuffer_.data(), n);
  ag.cornersFresh = ag.cornersKept = false;
  dtVcopy(ag.target, endPos);
  ag.hasTarget = true;
  ag.boundary.reset();
  RefreshCorners(ag, query_);
}

// Detour's partial path ends at the polygon whose entry looked nearest to the destination;
// a search over every polygon the agent can reach finds the point that really is nearest,
// and the path is planned again to it.
void NavCrowd::NearestReachable(NavCrowdAgent& ag, float* endPos, int& n) {
  dtPolyRef start = ag.corridor->getFirstPoly();
  float ext[3];
  CoveringExtents(mesh_, ag.pos, ext);
  float radius = std::sqrt(ext[0] * ext[0] + ext[2] * ext[2]);
  int count = 0;
  query_->findPolysAroundCircle(start, ag.pos, radius, filter_.get(), reachBuffer_.data(), nullptr,
                                nullptr, &count, static_cast<int>(reachBuffer_.size()));
  float best = dtVdist2DSqr(endPos, ag.requested);
  dtPolyRef bestRef = 0;
  float bestPos[3];
  for (int i = 0; i < count; ++i) {
    float p[3];
    if (dtStatusFailed(query_->closestPointOnPoly(reachBuffer_[i], ag.requested, p, nullptr)))
      continue;
    float d = dtVdist2DSqr(p, ag.requested);
    if (d < best - kPartialGap * kPartialGap) {
      best = d;
      bestRef = reachBuffer_[i];
      dtVcopy(bestPos, p);
    }
  }
  if (!bestRef) return;
  // The polygons found are no longer needed: their buffer takes the new path.
  int m = 0;
  query_->findPath(start, bestRef, ag.pos, bestPos, filter_.get(), reachBuffer_.data(), &m,
                   kMaxPath);
  if (m == 0 || reachBuffer_[m - 1] != bestRef) return;  // too far for one path: keep the first
  std::copy(reachBuffer_.begin(), reachBuffer_.begin() + m, pathBuffer_.begin());
  n = m;
  dtVcopy(endPos, bestPos);
}

// Distance along the straightened path; past the known corners, the straight line to the
// target (exact once the target is among the corners, which it is near the end). The
// corners depend only on the corridor (its path, place and target): an agent standing still
// keeps them.
void NavCrowd::RefreshCorners(NavCrowdAgent& ag, dtNavMeshQuery* query) {
  if (!ag.onMesh || !ag.hasTarget) {
    ag.ncorners = 0;
    ag.remaining = 0;
    return;
  }
  if (ag.cornersFresh) return;
  ag.cornersFresh = true;
  if (CornersHold(ag)) {
    ag.remaining = dtVdist(ag.pos, &ag.corners[0]) + ag.cornersTail;
    if (ag.remaining < kArrivedEpsilon) ag.remaining = 0;
    return;
  }
  ag.ncorners = ag.corridor->findCorners(ag.corners, ag.cornerFlags, ag.cornerPolys,
                                         NavCrowdAgent::kMaxCorners, query, filter_.get());
  float d = 0;
  const float* prev = ag.pos;
  for (int i = 0; i < ag.ncorners; ++i) {
    d += dtVdist(prev, &ag.corners[i * 3]);
    prev = &ag.corners[i * 3];
  }
  bool endKnown = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!endKnown) d += dtVdist(prev, ag.target);
  ag.remaining = d < kArrivedEpsilon ? 0 : d;
  ag.cornersKept = ag.ncorners > 0;
  if (ag.cornersKept) {
    dtVcopy(ag.cornersFrom, ag.pos);
    ag.cornersTail = d - dtVdist(ag.pos, &ag.corners[0]);
    ag.cornersFirstPoly = ag.corridor->getFirstPoly();
    ag.cornersPathCount = ag.corridor->getPathCount();
  }
}

// The string-pulled path from a point on the straight line to the first corner is the same
// path from there on (a stretch of a shortest path is itself the shortest), so an agent
// that has walked straight on towards that corner, in the same corridor, keeps its corners.
// Off the line by more than 2 cm (it turned, stepped aside or slid along a wall), in another
// polygon, or within half a metre of the corner, they are found again.
bool NavCrowd::CornersHold(const NavCrowdAgent& ag) const {
  constexpr float kOffLine = 0.02f;
  constexpr float kNearCorner = 0.5f;
  if (!ag.cornersKept || ag.corridor->getFirstPoly() != ag.cornersFirstPoly ||
      ag.corridor->getPathCount() != ag.cornersPathCount) {
    return false;
  }
  const float* c = &ag.corners[0];
  float ux = c[0] - ag.cornersFrom[0], uz = c[2] - ag.cornersFrom[2];
  float px = ag.pos[0] - ag.cornersFrom[0], pz = ag.pos[2] - ag.cornersFrom[2];
  float len2 = ux * ux + uz * uz;
  if (len2 < kNearCorner * kNearCorner) return false;
  float len = std::sqrt(len2);
  float along = (ux * px + uz * pz) / len;
  float off = (ux * pz - uz * px) / len;
  return along >= 0 && along <= len - kNearCorner && std::fabs(off) <= kOffLine;
}

void NavCrowd::BuildGrid() {
  grid_.Clear();
  spots_.Clear();
  if (small_) {
    for (int id : live_) {
      const NavCrowdAgent& ag = *agents_[id];
      if (!ag.onMesh) continue;
      spots_.x.push_back(ag.pos[0]);
      spots_.y.push_back(ag.pos[1]);
      spots_.z.push_back(ag.pos[2]);
      spots_.id.push_back(id);
    }
    return;
  }
  for (int id : live_) {
    const NavCrowdAgent& ag = *agents_[id];
    if (ag.onMesh) grid_.Add(id, ag.pos[0], ag.pos[1], ag.pos[2]);
  }
  grid_.Build();
}

// The nearest few agents in range, nearest first, chosen among every agent in range (in a
// packed crowd too). Cells are searched in rings outwards from the agent's own; once the
// list is full, a cell (or a whole ring) that lies farther than its farthest is skipped, so
// in a throng only the few cells next to the agent are read.
void NavCrowd::FindNeighbours(int id) {
  NavCrowdAgent& ag = *agents_[id];
  const float range = CollisionRange(ag);
  const float x = ag.pos[0], y = ag.pos[1], z = ag.pos[2], height = ag.params.height;
  constexpr int kMax = NavCrowdAgent::kMaxNeighbours;
  ag.nneighbours = 0;
  float worst = range * range;  // farther than the last of a full list cannot get in
  // Into the list, nearest first; an agent as near as one already in it goes after it, and
  // one no nearer than the last of a full list stays out.
  auto consider = [&](int j, float ox, float oy, float oz) {
    if (j == id || std::fabs(y - oy) >= height) return;
    float dx = ox - x, dz = oz - z;
    float d2 = dx * dx + dz * dz;
    if (d2 > worst) return;
    int at = ag.nneighbours;
    if (at == kMax) {
      if (!(d2 < ag.neighbourDist[kMax - 1])) return;
      at = kMax - 1;
    } else {
      ++ag.nneighbours;
    }
    while (at > 0 && ag.neighbourDist[at - 1] > d2) {
      ag.neighbours[at] = ag.neighbours[at - 1];
      ag.neighbourDist[at] = ag.neighbourDist[at - 1];
      --at;
    }
    ag.neighbours[at] = j;
    ag.neighbourDist[at] = d2;
    if (ag.nneighbours == kMax) worst = ag.neighbourDist[kMax - 1];
  };
  ag.neighboursStale = false;
  if (small_) {
    // The few in range, in the order of the ids: four distances at a time, and only those
    // in range go on to the list.
    const std::size_t n = spots_.id.size();
    const float* sx = spots_.x.data();
    const float* sy = spots_.y.data();
    const float* sz = spots_.z.data();
    const int* ids = spots_.id.data();
    const float range2 = range * range;
    std::size_t j = 0;
#if defined(__SSE2__)
    const __m128 px = _mm_set1_ps(x), pz = _mm_set1_ps(z), limit = _mm_set1_ps(range2);
    for (; j + 4 <= n; j += 4) {
      __m128 dx = _mm_sub_ps(_mm_loadu_ps(sx + j), px);
      __m128 dz = _mm_sub_ps(_mm_loadu_ps(sz + j), pz);
      __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dz, dz));
      unsigned in = static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(d2, limit)));
      while (in) {
        std::size_t k = j + static_cast<std::size_t>(__builtin_ctz(in));
        in &= in - 1;
        consider(ids[k], sx[k], sy[k], sz[k]);
      }
    }
#endif
    for (; j < n; ++j) {
      float dx = sx[j] - x, dz = sz[j] - z;
      if (dx * dx + dz * dz <= range2) consider(ids[j], sx[j], sy[j], sz[j]);
    }
    return;
  }
  const float cs = grid_.CellSize();
  const int cx = grid_.CellOf(x), cz = grid_.CellOf(z);
  // Rings needed to take in the whole range square.
  const int rings = std::max({cx - grid_.CellOf(x - range), grid_.CellOf(x + range) - cx,
                              cz - grid_.CellOf(z - range), grid_.CellOf(z + range) - cz});
  // The agent's distance to the nearest side of its own cell: ring r lies at least
  // (r - 1) cells plus this far away.
  const float ox = x - static_cast<float>(cx) * cs, oz = z - static_cast<float>(cz) * cs;
  const float edge = std::max(0.0f, std::min({ox, cs - ox, oz, cs - oz}));
  auto visit = [&](int i, int k) {
    // Nearest point of the cell to the agent.
    float lx = static_cast<float>(cx + i) * cs, lz = static_cast<float>(cz + k) * cs;
    float gx = std::max({0.0f, lx - x, x - (lx + cs)});
    float gz = std::max({0.0f, lz - z, z - (lz + cs)});
    if (gx * gx + gz * gz > worst) return;
    grid_.VisitCell(cx + i, cz + k, consider);
  };
  grid_.VisitCell(cx, cz, consider);
  for (int r = 1; r <= rings; ++r) {
    float near = static_cast<float>(r - 1) * cs + edge;
    if (near * near > worst) break;
    for (int i = -r; i <= r; ++i) {
      if (i == -r || i == r) {
        for (int k = -r; k <= r; ++k) visit(i, k);
      } else {
        visit(i, -r);
        visit(i, r);
      }
    }
  }
}

// The walls are gathered again once the agent has gone a quarter of the range. A new mesh
// places every agent again, which empties its boundary, so the polygons of a boundary are
// always those of the current mesh and need no check.
void NavCrowd::UpdateBoundary(NavCrowdAgent& ag, dtNavMeshQuery* query) {
  float range = CollisionRange(ag);
  float moved = dtVdist2DSqr(ag.pos, ag.boundary.getCenter());
  if (moved > dtSqr(range * 0.25f)) {
    ag.boundary.update(ag.corridor->getFirstPoly(), ag.pos, range, query, filter_.get());
  }
}

void NavCrowd::Steer(NavCrowdAgent& ag) {
  dtVset(ag.dvel, 0, 0, 0);
  const NavAgentParams& p = ag.params;
  if (!ag.hasTarget || ag.pending || p.stopped || ag.ncorners == 0) return;
  if (ag.remaining <= p.stoppingDistance) return;  // arrived
  float dir[3];
  dtVsub(dir, &ag.corners[0], ag.pos);
  dir[1] = 0;
  float len = dtVlen(dir);
  if (len < 1e-5f) return;
  dtVscale(dir, dir, 1.0f / len);
  float speed = p.speed;
  if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) {
    // Slow down over the last stretch, but never to a crawl: arrival must come.
    float slowRadius = std::max(p.radius * 2.0f, 0.1f);
    speed *= dtClamp((ag.remaining - p.stoppingDistance) / slowRadius, 0.25f, 1.0f);
  }
  dtVscale(ag.dvel, dir, speed);
}

// Velocity obstacles of the neighbours this agent gives way to, and of nearby walls.
// Against a more important agent the avoidance is one-sided: its velocity is entered so
// that Detour's reciprocal formula leaves the whole manoeuvre to this agent.
void NavCrowd::Avoid(int id, NavAvoidance& avoidance) {
  NavCrowdAgent& ag = *agents_[id];
  dtVcopy(ag.nvel, ag.dvel);
  ag.avoided = false;
  if (IsZero(ag.dvel)) return;
  avoidance.Reset();
  for (int k = 0; k < ag.nneighbours; ++k) {
    const NavCrowdAgent& other = *agents_[ag.neighbours[k]];
    if (!other.onMesh || other.params.priority > ag.params.priority) continue;
    float ovel[3];
    if (other.params.priority < ag.params.priority) {
      dtVscale(ovel, other.vel, 2.0f);
      dtVsub(ovel, ovel, ag.vel);
    } else {
      dtVcopy(ovel, other.vel);
    }
    avoidance.AddCircle(other.pos, other.params.radius, ovel, other.dvel);
  }
  // On the last straight leg the walls cannot be in the way, and a target on the edge of the
  // mesh (the nearest reachable point) must not be steered away from.
  bool lastLeg = ag.ncorners == 1 && (ag.cornerFlags[0] & DT_STRAIGHTPATH_END);
  // With no agent to avoid, the sampler's score of a velocity is its distance from the
  // desired one, its distance from the current one (weighed less) and the nearness of the
  // first wall it meets within a second. When the desired velocity meets no wall, it has the
  // best score of all (every other velocity loses more on the first term than it can gain on
  // the second), and at full speed the sampler's pattern holds it exactly: the sampler
  // would choose it, so it is taken without sampling.
  bool clear =
      avoidance.CircleCount() == 0 && dtVlenSqr(ag.dvel) >= dtSqr(ag.params.speed * 0.9999f);
  for (int k = 0; k < (lastLeg ? 0 : ag.boundary.getSegmentCount()); ++k) {
    const float* s = ag.boundary.getSegment(k);
    if (dtTriArea2D(ag.pos, s, s + 3) < 0.0f) continue;
    avoidance.AddSegment(s, s + 3);
    if (clear && RunMeetsWall(ag.pos, ag.dvel, s, s + 3)) clear = false;
  }
  if (clear) return;
  if (avoidance.CircleCount() + avoidance.SegmentCount() == 0) return;
  avoidance.SampleVelocityAdaptive(ag.pos, ag.params.radius, ag.params.speed, ag.vel, ag.dvel,
                                   ag.nvel, *avoidParams_);
  ag.avoided = true;
}

void NavCrowd::Integrate(NavCrowdAgent& ag, float dt) {
  if (!ag.onMesh) return;
  if (IsZero(ag.dvel)) {  // arrived, stopped or idle: hold still
    dtVset(ag.vel, 0, 0, 0);
    return;
  }
  float dv[3];
  dtVsub(dv, ag.nvel, ag.vel);
  float ds = dtVlen(dv);
  float maxDelta = ag.params.acceleration * dt;
  if (ds > maxDelta && ds > 0) dtVscale(dv, dv, maxDelta / ds);
  dtVadd(ag.vel, ag.vel, dv);
  float step[3];
  dtVscale(step, ag.vel, dt);
  // Land on the target instead of stepping past it.
  bool lastLeg = ag.ncorners == 1 && (ag.cornerFlags[0] & DT_STRAIGHTPATH_END);
  if (lastLeg && dtVlen(step) >= dtVdist2D(ag.pos, &ag.corners[0])) {
    dtVcopy(ag.pos, &ag.corners[0]);
    return;
  }
  dtVadd(ag.pos, ag.pos, step);
}

// One agent's push of pass iter, from its near neighbours' places, into its dx and dz.
[[gnu::always_inline]] inline void NavCrowd::Push(int id, int iter) {
  Body& b = bodies_[id];
  b.dx = b.dz = 0;
  // After the first pass, an agent whose place and whose near neighbours' places the last
  // pass left as they were gets the same push as then: none.
  if (iter > 0 && !b.moved) {
    bool near = false;
    for (int c = b.contactBegin; c < b.contactEnd && !near; ++c) near = bodies_[contacts_[c]].moved;
    if (!near) return;
  }
  float w = 0;
  for (int c = b.contactBegin; c < b.contactEnd; ++c) {
    int j = contacts_[c];
    const Body& other = bodies_[j];
    float diffX = b.x - other.x, diffZ = b.z - other.z;
    float d2 = diffX * diffX + diffZ * diffZ;
    float r = b.radius + other.radius;
    float reach = r - kCollisionSlack;
    if (d2 >= reach * reach) continue;
    float share = PushShare(b.priority, other.priority);
    if (share == 0) continue;
    float dist = std::sqrt(d2);
    if (dist < 1e-4f) {
      // On top of each other: part sideways, opposite ways by id.
      diffX = id < j ? 1.0f : -1.0f;
      diffZ = 0;
      dist = 0;
    } else {
      float inv = 1.0f / dist;
      diffX *= inv;
      diffZ *= inv;
    }
    float push = (r - dist) * share;
    b.dx += diffX * push;
    b.dz += diffZ * push;
    w += 1;
  }
  if (w > 0) {
    float f = kCollisionResolveFactor / w;
    b.dx *= f;
    b.dz *= f;
  }
}

// The pushes read each neighbour's place several times over: they work on the compact copy
// of the places the step made (bodies_) and write the result back once. Most neighbours
// stand well apart (the list reaches 4 m, a push starts under a metre), so each pass looks
// only at the pairs near enough to touch (BuildContacts): the others would be skipped by the
// distance test anyway, and the passes visit only the agents that have such a pair. Every
// agent's push of a pass comes from the places the pass before left, so a pass's pushes can
// be worked out in any order.
void NavCrowd::ResolveCollisions(bool threaded) {
  // How far any agent may have moved since the pairs were chosen: the largest move of each
  // pass, added up. Two agents come nearer by at most twice that.
  float moved = 0;
  bool chosen = false;
  for (int iter = 0; iter < kCollisionIterations; ++iter) {
    if (!chosen || !(2.0f * moved <= kContactMargin - kContactSafety)) {
      BuildContacts(threaded);
      chosen = true;
      moved = 0;
    }
    if (threaded) {
      const int n = static_cast<int>(involved_.size());
      workers_.Run((n + kTaskAgents - 1) / kTaskAgents, [&](int task, int) {
        const int end = std::min(n, (task + 1) * kTaskAgents);
        for (int i = task * kTaskAgents; i < end; ++i)
          Push(involved_[static_cast<std::size_t>(i)], iter);
      });
    } else {
      for (int id : involved_) Push(id, iter);
    }
    bool pushed = false;
    float largest = 0;
    for (int id : involved_) {
      Body& b = bodies_[id];
      float x = b.x + b.dx, z = b.z + b.dz;
      b.moved = x != b.x || z != b.z;
      if (!b.moved) continue;
      // A broken (not finite) move makes the sum not finite, and the pairs are chosen again.
      largest = std::max(largest, std::fabs(x - b.x) + std::fabs(z - b.z));
      if (!std::isfinite(x - b.x) || !std::isfinite(z - b.z))
        largest = std::numeric_limits<float>::infinity();
      b.x = x;
      b.z = z;
      pushed = true;
    }
    moved += largest;
    // Nobody moved: the later passes would find the same.
    if (!pushed) break;
  }
}

// The neighbours of agent id near enough to touch, in its list's order, each to out(j).
template <class Out>
[[gnu::always_inline]] inline void NavCrowd::NearPairs(int id, Out&& out) const {
  const Body& b = bodies_[id];
  const NavCrowdAgent& ag = *agents_[id];
  for (int k = 0; k < ag.nneighbours; ++k) {
    int j = ag.neighbours[k];
    const Body& other = bodies_[j];
    if (!other.on) continue;
    float diffX = b.x - other.x, diffZ = b.z - other.z;
    float d2 = diffX * diffX + diffZ * diffZ;
    float near = b.radius + other.radius - kCollisionSlack + kContactMargin;
    if (!(d2 >= near * near)) out(j);
  }
}

// For every agent on the mesh, the neighbours (in the list's order) within a push's reach
// plus kContactMargin, and the agents that have any: a pair farther apart than that cannot
// touch before the agents have moved half the margin. A place that is not a number (which
// no comparison rules out) makes a pair too. Threaded, each agent's pairs go to slots of its
// own (kMaxNeighbours from id times that).
void NavCrowd::BuildContacts(bool threaded) {
  contacts_.clear();
  involved_.clear();
  if (!threaded) {
    for (int id : live_) {
      Body& b = bodies_[id];
      if (!b.on) continue;
      b.contactBegin = static_cast<int>(contacts_.size());
      NearPairs(id, [this](int j) { contacts_.push_back(j); });
      b.contactEnd = static_cast<int>(contacts_.size());
      if (b.contactEnd > b.contactBegin || Broken(b)) involved_.push_back(id);
    }
    return;
  }
  contacts_.resize(agents_.size() * NavCrowdAgent::kMaxNeighbours);
  ForEachLive(true, [this](int id, Lane&) {
    Body& b = bodies_[id];
    if (!b.on) return;
    b.contactBegin = b.contactEnd = id * NavCrowdAgent::kMaxNeighbours;
    NearPairs(id, [&](int j) { contacts_[static_cast<std::size_t>(b.contactEnd++)] = j; });
  });
  for (int id : live_) {
    const Body& b = bodies_[id];
    if (b.on && (b.contactEnd > b.contactBegin || Broken(b))) involved_.push_back(id);
  }
}

// Out of every pair, an agent takes no push, unless its place is broken. (Its mark of a
// move in the pass before the pairs were chosen again stays: the agents near it must look at
// it once more.)
bool NavCrowd::Broken(const Body& b) { return !std::isfinite(b.x) || !std::isfinite(b.z); }

// An agent that has not moved since it was last put on the surface is there already.
void NavCrowd::MoveOnSurface(NavCrowdAgent& ag, dtNavMeshQuery* query) {
  const float* at = ag.corridor->getPos();
  if (ag.pos[0] == at[0] && ag.pos[1] == at[1] && ag.pos[2] == at[2]) return;
  ag.cornersFresh = false;
  if (!MoveWithinFirstPoly(ag, query)) ag.corridor->movePosition(ag.pos, query, filter_.get());
  dtVcopy(ag.pos, ag.corridor->getPos());
}

// Most steps end inside the polygon the agent stood on. Then Detour's move along the surface
// finds that polygon first and stops there: the corridor keeps its path, and its place is
// the new one at the polygon's height (the old height where none is found). That is done
// here without the search and its bookkeeping, with the same tests in the same order: both
// places finite, the polygon valid, the point inside it. A path that comes back to that
// polygon further on would be cut short there, which is left to Detour.
bool NavCrowd::MoveWithinFirstPoly(NavCrowdAgent& ag, dtNavMeshQuery* query) {
  dtPathCorridor& corridor = *ag.corridor;
  const int n = corridor.getPathCount();
  if (n == 0) return false;
  const dtPolyRef* path = corridor.getPath();
  const dtPolyRef ref = path[0];
  if (!dtVisfinite(corridor.getPos()) || !dtVisfinite(ag.pos)) return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(mesh_->getTileAndPolyByRef(ref, &tile, &poly))) return false;
  float verts[DT_VERTS_PER_POLYGON * 3];
  const int nverts = poly->vertCount;
  for (int i = 0; i < nverts; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
  if (!dtPointInPolygon(ag.pos, verts, nverts)) return false;
  for (int i = 1; i < n; ++i) {
    if (path[i] == ref) return false;
  }
  float h = corridor.getPos()[1];
  float flat = FlatHeight(ref);
  if (flat == flat) {
    h = flat;
  } else {
    query->getPolyHeight(ref, ag.pos, &h);
  }
  // The corridor's place is the one its getPos() shows; it has no setter of its own.
  float* place = const_cast<float*>(corridor.getPos());
  place[0] = ag.pos[0];
  place[1] = h;
  place[2] = ag.pos[2];
  return true;
}

// A ground polygon whose corners and detail points all stand at one height h (the same
// bits, and not -0): every detail triangle gives h at any point inside it, and so does the
// nearest detail edge, so Detour's height there is h wherever the point is inside the
// polygon. Others get NaN: their height is asked of Detour.
void NavCrowd::NoteFlatPolygons() {
  flatHeights_.clear();
  if (!mesh_) return;
  const float notFlat = std::numeric_limits<float>::quiet_NaN();
  flatHeights_.resize(static_cast<std::size_t>(mesh_->getMaxTiles()));
  for (int t = 0; t < mesh_->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh_->getTile(t);
    if (!tile || !tile->header) continue;
    std::vector<float>& heights = flatHeights_[static_cast<std::size_t>(t)];
    heights.assign(static_cast<std::size_t>(tile->header->polyCount), notFlat);
    if (!tile->detailMeshes || tile->header->detailMeshCount < tile->header->polyCount) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      const dtPolyDetail& detail = tile->detailMeshes[i];
      if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount == 0 || detail.triCount == 0)
        continue;
      const float y = tile->verts[poly.verts[0] * 3 + 1];
      if (std::signbit(y) && y == 0) continue;
      auto same = [y](float other) { return std::memcmp(&other, &y, sizeof y) == 0; };
      bool flat = true;
      for (int k = 0; k < poly.vertCount && flat; ++k)
        flat = same(tile->verts[poly.verts[k] * 3 + 1]);
      for (unsigned k = 0; k < detail.vertCount && flat; ++k) {
        flat = same(tile->detailVerts[(detail.vertBase + k) * 3 + 1]);
      }
      if (flat) heights[static_cast<std::size_t>(i)] = y;
    }
  }
}

float NavCrowd::FlatHeight(dtPolyRef ref) const {
  unsigned salt = 0, tile = 0, poly = 0;
  mesh_->decodePolyId(ref, salt, tile, poly);
  if (tile >= flatHeights_.size() || poly >= flatHeights_[tile].size()) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  return flatHeights_[tile][poly];
}

}  // namespace stk
