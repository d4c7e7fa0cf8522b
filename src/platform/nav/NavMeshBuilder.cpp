#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace stk {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

constexpr unsigned short kWalkFlag = 1;

// Owners of Recast's intermediate results for one build.
struct RecastStage {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* poly = nullptr;
  ~RecastStage() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(contours);
    rcFreePolyMesh(poly);
  }
};

// The 2D convex hull (x, z) of a box footprint, as Recast polygon vertices.
std::vector<float> FootprintHull(const NavBuildInput::Box& box, float y) {
  std::array<glm::vec2, 8> pts;
  for (int i = 0; i < 8; ++i) pts[i] = {box[i].x, box[i].z};
  std::sort(pts.begin(), pts.end(), [](const glm::vec2& a, const glm::vec2& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::array<glm::vec2, 16> hull;
  int k = 0;
  for (int i = 0; i < 8; ++i) {  // lower chain
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (int i = 6, t = k + 1; i >= 0; --i) {  // upper chain
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  std::vector<float> out;
  for (int i = 0; i < k - 1; ++i) out.insert(out.end(), {hull[i].x, y, hull[i].y});
  return out;
}

void BoxMinMaxY(const NavBuildInput::Box& box, float& lo, float& hi) {
  lo = hi = box[0].y;
  for (auto& c : box) {
    lo = std::min(lo, c.y);
    hi = std::max(hi, c.y);
  }
}

}  // namespace

NavMeshBuilder::NavMeshBuilder() : ctx_(std::make_unique<rcContext>(false)) {}
NavMeshBuilder::~NavMeshBuilder() = default;

// Twelve triangles per box, each wound so that its normal points out of the box: Recast
// then finds the upward faces walkable by their slope.
void NavMeshBuilder::CollectGround(const NavBuildInput& input) {
  verts_.clear();
  tris_.clear();
  for (const auto& box : input.walkable) {
    int base = static_cast<int>(verts_.size() / 3);
    glm::vec3 centre(0);
    for (auto& c : box) {
      verts_.insert(verts_.end(), {c.x, c.y, c.z});
      centre += c / 8.0f;
    }
    for (int axis = 0; axis < 3; ++axis) {
      int b = 1 << ((axis + 1) % 3), c = 1 << ((axis + 2) % 3);
      for (int side = 0; side < 2; ++side) {
        int s = side ? (1 << axis) : 0;
        int q[4] = {s, s | b, s | b | c, s | c};
        glm::vec3 faceCentre = (box[q[0]] + box[q[1]] + box[q[2]] + box[q[3]]) / 4.0f;
        glm::vec3 n = glm::cross(box[q[1]] - box[q[0]], box[q[2]] - box[q[0]]);
        if (glm::dot(n, faceCentre - centre) < 0) std::swap(q[1], q[3]);
        tris_.insert(tris_.end(), {base + q[0], base + q[1], base + q[2]});
        tris_.insert(tris_.end(), {base + q[0], base + q[2], base + q[3]});
      }
    }
  }
}

bool NavMeshBuilder::ComputeBounds(const NavBuildInput& input, float* bmin, float* bmax) const {
  if (verts_.empty()) return false;
  rcCalcBounds(verts_.data(), static_cast<int>(verts_.size() / 3), bmin, bmax);
  // Room above the highest floor for the agent's height test.
  bmax[1] += input.agentHeight + input.cellHeight;
  bmin[1] -= input.cellHeight;
  return true;
}

NavMeshPtr NavMeshBuilder::Build(const NavBuildInput& in, std::string& error) {
  lastPolyCount_ = 0;
  if (in.cellSize <= 0 || in.cellHeight <= 0 || in.agentHeight <= 0 || in.agentRadius < 0) {
    error = "invalid agent or cell sizes";
    return nullptr;
  }
  CollectGround(in);
  rcConfig cfg{};
  if (!ComputeBounds(in, cfg.bmin, cfg.bmax)) {
    error = "no walkable ground";
    return nullptr;
  }
  cfg.cs = in.cellSize;
  cfg.ch = in.cellHeight;
  cfg.walkableSlopeAngle = in.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(in.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(in.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(in.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (static_cast<long>(cfg.width) * cfg.height > 4096L * 4096L) {
    error = "walkable area too large for the cell size";
    return nullptr;
  }

  rcContext* ctx = ctx_.get();
  RecastStage st;
  st.solid = rcAllocHeightfield();
  if (!st.solid || !rcCreateHeightfield(ctx, *st.solid, cfg.width, cfg.height, cfg.bmin,
                                        cfg.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory (heightfield)";
    return nullptr;
  }
  const int nverts = static_cast<int>(verts_.size() / 3);
  const int ntris = static_cast<int>(tris_.size() / 3);
  areas_.assign(ntris, 0);
  rcMarkWalkableTriangles(ctx, cfg.walkableSlopeAngle, verts_.data(), nverts, tris_.data(),
                          ntris, areas_.data());
  rcRasterizeTriangles(ctx, verts_.data(), nverts, tris_.data(), areas_.data(), ntris,
                       *st.solid, cfg.walkableClimb);
  rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *st.solid);
  rcFilterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, *st.solid);
  rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *st.solid);

  st.chf = rcAllocCompactHeightfield();
  if (!st.chf || !rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb,
                                            *st.solid, *st.chf)) {
    error = "out of memory (compact heightfield)";
    return nullptr;
  }
  // An obstacle takes every floor where an agent standing would reach into it; a box whose
  // top is at or below a floor (the ground's own collider) takes nothing.
  for (const auto& box : in.obstacles) {
    float lo, hi;
    BoxMinMaxY(box, lo, hi);
    std::vector<float> hull = FootprintHull(box, lo);
    if (hull.size() < 9) continue;
    rcMarkConvexPolyArea(ctx, hull.data(), static_cast<int>(hull.size() / 3),
                         lo - in.agentHeight, hi - cfg.ch, RC_NULL_AREA, *st.chf);
  }
  if (!rcErodeWalkableArea(ctx, cfg.walkableRadius, *st.chf) ||
      !rcBuildDistanceField(ctx, *st.chf) ||
      !rcBuildRegions(ctx, *st.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "region build failed";
    return nullptr;
  }
  st.contours = rcAllocContourSet();
  if (!st.contours || !rcBuildContours(ctx, *st.chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                       *st.contours)) {
    error = "contour build failed";
    return nullptr;
  }
  st.poly = rcAllocPolyMesh();
  if (!st.poly || !rcBuildPolyMesh(ctx, *st.contours, cfg.maxVertsPerPoly, *st.poly)) {
    error = "polygon build failed";
    return nullptr;
  }
  if (st.poly->npolys == 0) {
    error = "nothing walkable";
    return nullptr;
  }
  for (int i = 0; i < st.poly->npolys; ++i) {
    st.poly->flags[i] = st.poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  }

  dtNavMeshCreateParams p{};
  p.verts = st.poly->verts;
  p.vertCount = st.poly->nverts;
  p.polys = st.poly->polys;
  p.polyAreas = st.poly->areas;
  p.polyFlags = st.poly->flags;
  p.polyCount = st.poly->npolys;
  p.nvp = st.poly->nvp;
  p.walkableHeight = in.agentHeight;
  p.walkableRadius = in.agentRadius;
  p.walkableClimb = in.agentMaxClimb;
  rcVcopy(p.bmin, st.poly->bmin);
  rcVcopy(p.bmax, st.poly->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    error = "navigation data build failed";
    return nullptr;
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "navigation mesh init failed";
    return nullptr;
  }
  lastPolyCount_ = st.poly->npolys;
  return mesh;
}

}  // namespace stk
