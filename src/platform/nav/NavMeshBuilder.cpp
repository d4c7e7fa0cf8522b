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
constexpr float kRound = 1e-3f;  // heights that land on a voxel boundary stay on it

// Owners of Recast's intermediate results for one build.
struct RecastStage {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* poly = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastStage() {
    rcFreePolyMeshDetail(detail);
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

// Upright: the box's own vertical edges are vertical in the world (turned about y only).
bool IsUpright(const NavBuildInput::Box& box) {
  for (int i = 0; i < 8; ++i) {
    if (i & 2) continue;
    const glm::vec3& a = box[i];
    const glm::vec3& b = box[i | 2];
    if (std::fabs(a.x - b.x) > 1e-4f || std::fabs(a.z - b.z) > 1e-4f) return false;
  }
  return true;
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

// Upright boxes go straight into the heightfield as solid columns; others become twelve
// triangles each, wound so that their normals point out of the box, and Recast finds the
// upward faces walkable by their slope.
void NavMeshBuilder::CollectGround(const NavBuildInput& input) {
  verts_.clear();
  tris_.clear();
  columns_.clear();
  for (const auto& box : input.walkable) {
    if (IsUpright(box)) {
      columns_.push_back(&box);
      continue;
    }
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
  if (input.walkable.empty()) return false;
  rcVcopy(bmin, &input.walkable[0][0].x);
  rcVcopy(bmax, &input.walkable[0][0].x);
  for (const auto& box : input.walkable) {
    for (const auto& c : box) {
      rcVmin(bmin, &c.x);
      rcVmax(bmax, &c.x);
    }
  }
  // Room above the highest floor for the agent's height test.
  bmax[1] += input.agentHeight + input.cellHeight;
  bmin[1] -= input.cellHeight;
  return true;
}

// One solid span per cell whose centre lies in the box's footprint: much cheaper than
// rasterising the faces of a box that covers the whole town.
// Cells nearer than `inset` to the footprint's rim are left out.
void NavMeshBuilder::AddColumns(const NavBuildInput::Box& box, rcHeightfield& hf, int mergeThr,
                                float inset) {
  // Footprint corners in order around the box (local x/z bits 00, 01, 11, 10).
  const glm::vec3* q[4] = {&box[0], &box[1], &box[5], &box[4]};
  float lo, hi;
  BoxMinMaxY(box, lo, hi);
  const float ics = 1.0f / hf.cs, ich = 1.0f / hf.ch;
  int smin = std::clamp(static_cast<int>(std::floor((lo - hf.bmin[1]) * ich + kRound)), 0,
                        RC_SPAN_MAX_HEIGHT);
  int smax = std::clamp(static_cast<int>(std::ceil((hi - hf.bmin[1]) * ich - kRound)), smin + 1,
                        RC_SPAN_MAX_HEIGHT);
  float minx = q[0]->x, maxx = q[0]->x, minz = q[0]->z, maxz = q[0]->z;
  for (auto* c : q) {
    minx = std::min(minx, c->x);
    maxx = std::max(maxx, c->x);
    minz = std::min(minz, c->z);
    maxz = std::max(maxz, c->z);
  }
  int x0 = std::max(0, static_cast<int>(std::floor((minx - hf.bmin[0]) * ics)));
  int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((maxx - hf.bmin[0]) * ics)));
  int z0 = std::max(0, static_cast<int>(std::floor((minz - hf.bmin[2]) * ics)));
  int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((maxz - hf.bmin[2]) * ics)));
  // Inside = at least `inset` in from all four edges, on the same side (either winding).
  float invLen[4];
  for (int e = 0; e < 4; ++e) {
    float len = glm::length(glm::vec2(q[(e + 1) % 4]->x - q[e]->x, q[(e + 1) % 4]->z - q[e]->z));
    invLen[e] = len > 0 ? 1.0f / len : 0.0f;
  }
  auto side = [&](int e, float px, float pz) {
    const glm::vec3& a = *q[e];
    const glm::vec3& b = *q[(e + 1) % 4];
    return ((b.x - a.x) * (pz - a.z) - (b.z - a.z) * (px - a.x)) * invLen[e];
  };
  for (int z = z0; z <= z1; ++z) {
    float pz = hf.bmin[2] + (z + 0.5f) * hf.cs;
    for (int x = x0; x <= x1; ++x) {
      float px = hf.bmin[0] + (x + 0.5f) * hf.cs;
      bool pos = true, neg = true;
      for (int e = 0; e < 4; ++e) {
        float s = side(e, px, pz);
        pos = pos && s >= inset;
        neg = neg && s <= -inset;
      }
      if (pos || neg) {
        rcAddSpan(ctx_.get(), hf, x, z, static_cast<unsigned short>(smin),
                  static_cast<unsigned short>(smax), RC_WALKABLE_AREA, mergeThr);
      }
    }
  }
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
  if (!st.solid || !rcCreateHeightfield(ctx, *st.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                        cfg.cs, cfg.ch)) {
    error = "out of memory (heightfield)";
    return nullptr;
  }
  const int nverts = static_cast<int>(verts_.size() / 3);
  const int ntris = static_cast<int>(tris_.size() / 3);
  areas_.assign(ntris, 0);
  rcMarkWalkableTriangles(ctx, cfg.walkableSlopeAngle, verts_.data(), nverts, tris_.data(), ntris,
                          areas_.data());
  if (ntris > 0) {
    rcRasterizeTriangles(ctx, verts_.data(), nverts, tris_.data(), areas_.data(), ntris, *st.solid,
                         cfg.walkableClimb);
  }
  // One upright ground (the usual town) keeps agents off its rim and off obstacles by
  // insetting the ground and widening the obstacles, which spares Recast's erosion pass.
  const bool widen = in.walkable.size() == 1 && columns_.size() == 1;
  const float inset = widen ? in.agentRadius : 0.0f;
  for (const NavBuildInput::Box* box : columns_) {
    AddColumns(*box, *st.solid, cfg.walkableClimb, inset);
  }
  rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *st.solid);
  // A single ground has no ledges but its rim, and erosion keeps agents off the rim.
  if (in.walkable.size() > 1) {
    rcFilterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, *st.solid);
  }
  rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *st.solid);

  st.chf = rcAllocCompactHeightfield();
  if (!st.chf ||
      !rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, *st.solid, *st.chf)) {
    error = "out of memory (compact heightfield)";
    return nullptr;
  }
  // An obstacle takes every floor where an agent standing would reach into it; a box whose
  // top is at or below a floor (the ground's own collider) takes nothing.
  float wide[3 * 32];
  for (const auto& box : in.obstacles) {
    float lo, hi;
    BoxMinMaxY(box, lo, hi);
    std::vector<float> hull = FootprintHull(box, lo);
    int n = static_cast<int>(hull.size() / 3);
    if (n < 3) continue;
    const float* poly = hull.data();
    if (widen && inset > 0) {
      int nw = rcOffsetPoly(hull.data(), n, inset, wide, 32);
      if (nw >= 3) {
        poly = wide;
        n = nw;
      }
    }
    rcMarkConvexPolyArea(ctx, poly, n, lo - in.agentHeight, hi - cfg.ch, RC_NULL_AREA, *st.chf);
  }
  if ((!widen && !rcErodeWalkableArea(ctx, cfg.walkableRadius, *st.chf)) ||
      !rcBuildRegionsMonotone(ctx, *st.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "region build failed";
    return nullptr;
  }
  st.contours = rcAllocContourSet();
  if (!st.contours ||
      !rcBuildContours(ctx, *st.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *st.contours)) {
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

  // Several grounds at several heights need the detail mesh for the height inside each
  // polygon; one flat ground does not.
  if (!widen) {
    st.detail = rcAllocPolyMeshDetail();
    if (!st.detail ||
        !rcBuildPolyMeshDetail(ctx, *st.poly, *st.chf, cfg.cs * 6.0f, cfg.ch, *st.detail)) {
      error = "detail mesh build failed";
      return nullptr;
    }
  }

  dtNavMeshCreateParams p{};
  p.verts = st.poly->verts;
  p.vertCount = st.poly->nverts;
  p.polys = st.poly->polys;
  p.polyAreas = st.poly->areas;
  p.polyFlags = st.poly->flags;
  p.polyCount = st.poly->npolys;
  p.nvp = st.poly->nvp;
  if (st.detail) {
    p.detailMeshes = st.detail->meshes;
    p.detailVerts = st.detail->verts;
    p.detailVertsCount = st.detail->nverts;
    p.detailTris = st.detail->tris;
    p.detailTriCount = st.detail->ntris;
  }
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
