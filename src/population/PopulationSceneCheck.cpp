/*
 * Checks a scene's population setup and adds a line of text to the error list for each problem
 * found. A static initialiser hands Check to SceneFile as the "population" validator. Check goes
 * through the citizen managers and their spawners, then the circle spawners, then the action
 * points. For the points, box colliders are reduced to convex outlines on the ground, and each
 * point's distance to them is compared with the room a walker needs.
 */
#include "population/PopulationSceneCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/vec2.hpp>

#include "actors/CircleSpawner.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneWalk.h"
#include "platform/core/TypeInfo.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflect/SceneFile.h"
#include "population/ActionPoint.h"
#include "population/Citizen.h"
#include "population/CitizenManager.h"

namespace stk {

namespace {

// Ground-plane outline of a collider: the convex hull of its corners seen from above.
std::vector<glm::vec2> Footprint(const std::array<glm::vec3, 8>& corners) {
  std::vector<glm::vec2> pts;
  for (const glm::vec3& c : corners) pts.emplace_back(c.x, c.z);
  std::sort(pts.begin(), pts.end(), [](const glm::vec2& a, const glm::vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Monotone chain: the sorted points are walked forwards for one side of the hull and backwards
  // for the other, which yields counter-clockwise order. A turn that is not clearly to the left
  // drops the middle point, so the coinciding top and bottom corners of an upright box collapse
  // from eight points to four.
  std::vector<glm::vec2> hull(2 * pts.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-6f) --k;
    hull[k++] = pts[i];
  }
  // Starting t one above the finished side keeps the way back from removing points of it.
  for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-6f) --k;
    hull[k++] = pts[i];
  }
  // The way back ends on the starting point again, so that duplicate is cut off.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// Distance on the ground from p to a convex outline (counter-clockwise); 0 inside it.
float Distance(const std::vector<glm::vec2>& hull, const glm::vec2& p) {
  if (hull.empty()) return INFINITY;
  // Fewer than three corners enclose no area, so such an outline can only give an edge distance.
  bool inside = hull.size() >= 3;
  float best = INFINITY;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    glm::vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
    glm::vec2 ab = b - a, ap = p - a;
    // A negative cross product puts p to the right of this edge, which is outside for a
    // counter-clockwise outline. With the square (0,0), (2,0), (2,2), (0,2) and p at (3,1), the
    // edge from (2,0) to (2,2) gives -2; its nearest point is (2,1), so the distance is 1.
    if (ab.x * ap.y - ab.y * ap.x < 0) inside = false;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // The clamp keeps the nearest point on the edge itself rather than on its endless line; an
    // edge of no length counts as its start point.
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    glm::vec2 d = p - (a + ab * t);
    best = std::min(best, std::sqrt(d.x * d.x + d.y * d.y));
  }
  return inside ? 0.0f : best;
}

std::string Metres(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  return text;
}

[[maybe_unused]] const bool registered = [] {
  SceneFile::AddValidator("population", &PopulationSceneCheck::Check);
  return true;
}();

}  // namespace

void PopulationSceneCheck::CheckSpawners(const Component& owner,
                                         const std::vector<BaseSpawner*>& spawners,
                                         std::vector<std::string>& errors,
                                         const std::string& file) {
  if (spawners.empty()) {
    errors.push_back(WhereInScene(file, owner) + ": spawners: has no spawner to place copies at");
    return;
  }
  for (std::size_t i = 0; i < spawners.size(); ++i) {
    std::string at = WhereInScene(file, owner) + ": spawners/" + std::to_string(i);
    // The null test has to come first, as the next branch calls into the spawner.
    if (!spawners[i]) {
      errors.push_back(at + ": names no spawner");
    } else if (std::string problem = spawners[i]->SpotProblem(); !problem.empty()) {
      errors.push_back(at + ": " + problem);
    }
  }
}

// A walker stands at a point with its centre on it: the point must leave room for the mesh's
// margin around every obstacle and for the walker's own body, or the walker stops short on
// the mesh edge, squeezed against the wall, and blocks whoever comes along it next.
void PopulationSceneCheck::CheckActionPoints(Scene& scene, std::vector<std::string>& errors,
                                             const std::string& file) {
  // The widest citizen sets the measure, so a point that has room for it has room for the others.
  float walkerRadius = 0;
  ForEachInScene<Citizen>(scene, WalkTemplates::Yes, [&](Citizen& citizen) {
    if (const NavAgent* nav = citizen.Object()->GetComponent<NavAgent>()) {
      walkerRadius = std::max(walkerRadius, nav->radius);
    }
  });
  const NavSurface* surface = nullptr;
  ForEachInScene<NavSurface>(scene, WalkTemplates::Yes, [&](NavSurface& s) {
    if (!surface) surface = &s;
  });
  // Without a surface or a walker with a radius there is no clearance to measure against, so the
  // points go unchecked.
  if (!surface || walkerRadius <= 0) return;
  const float clearance = surface->agentRadius + walkerRadius;

  struct Obstacle {
    const SceneObject* object;
    std::vector<glm::vec2> hull;
    float bottom, top;
  };
  std::vector<Obstacle> obstacles;
  // The scene is not live while it is checked: activity is read from the objects' own flags.
  auto active = [](const SceneObject* o) {
    for (; o; o = o->Parent()) {
      if (!o->ActiveSelf()) return false;
    }
    return true;
  };
  for (SceneObject* root : scene.Roots()) {
    root->VisitSubtree(true, [&](const SceneObject* o) {
      if (!active(o)) return true;
      for (BoxCollider* c : o->GetComponents<BoxCollider>()) {
        if (!c->Enabled() || c->isTrigger || c->navWalkable || !c->navObstacle) continue;
        // The layer must be in range before it is used as a shift count in the mask test below.
        if (o->Layer() < 0 || o->Layer() >= Layers::kCount) continue;
        if (!(surface->obstacleMask & (1 << o->Layer()))) continue;
        auto corners = c->WorldCorners();
        float bottom = corners[0].y, top = corners[0].y;
        for (const glm::vec3& v : corners) {
          bottom = std::min(bottom, v.y);
          top = std::max(top, v.y);
        }
        obstacles.push_back({o, Footprint(corners), bottom, top});
      }
      return true;
    });
  }
  for (SceneObject* root : scene.Roots()) {
    for (ActionPoint* point : root->GetComponentsInChildren<ActionPoint>(true)) {
      glm::vec3 at = point->GetTransform().Position();
      for (const Obstacle& ob : obstacles) {
        // Obstacles low enough to step onto or high enough to walk under do not count. With a
        // point at height 0, a climb of 0.4 and an agent height of 2, a box topping out at 0.3 or
        // starting at 2.1 is passed over.
        if (ob.top <= at.y + surface->agentMaxClimb || ob.bottom >= at.y + surface->agentHeight)
          continue;
        float d = Distance(ob.hull, {at.x, at.z});
        // The millimetre of slack lets rounding pass: with a clearance of 0.8, a distance of
        // 0.7995 is accepted and 0.79 is reported.
        if (d + 1e-3f >= clearance) continue;
        errors.push_back(WhereInScene(file, *point) + ": stands " + Metres(d) + " m from @" +
                         ob.object->Path() + ", closer than the " + Metres(clearance) +
                         " m a walker needs");
      }
    }
  }
}

void PopulationSceneCheck::Check(Scene& scene, std::vector<std::string>& errors,
                                 const std::string& file) {
  ForEachInScene<CitizenManager>(scene, WalkTemplates::Yes, [&](CitizenManager& manager) {
    if (!manager.citizenTemplate) {
      errors.push_back(WhereInScene(file, manager) + ": citizenTemplate: has no citizen to copy");
    }
    // Runs even when the template is missing, so one check reports both kinds of problem.
    CheckSpawners(manager, manager.spawners, errors, file);
  });
  ForEachInScene<CircleSpawner>(scene, WalkTemplates::Yes, [&](CircleSpawner& spawner) {
    if (std::string problem = spawner.SpotProblem(); !problem.empty()) {
      errors.push_back(WhereInScene(file, spawner) + ": " + problem);
    }
  });
  CheckActionPoints(scene, errors, file);
}

}  // namespace stk
