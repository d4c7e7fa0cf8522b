/*
 * Turns the level's colliders into input for the mesh builder and passes the result to NavWorld.
 * Build gathers into input_, runs the world's shared builder on it, then either sets the new mesh
 * or logs the error and clears the mesh. Enabling and disabling register the surface with the
 * world, whose list RebuildAll walks.
 */
#include "platform/nav/NavSurface.h"

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"

namespace stk {

STK_REGISTER_COMPONENT(NavSurface)

namespace {
// The ground rectangle is a thin slab whose top is the object's plane.
constexpr float kGroundThickness = 0.1f;
}  // namespace

// The complement makes every layer outside the four named ones an obstacle layer.
int NavSurface::DefaultObstacleMask() {
  return ~Layers::GetMask({"UI", "Citizen", "Enemy", "ActionPoint"});
}

void NavSurface::OnEnable() { NavWorld::Get().AddSurface(this); }

void NavSurface::OnDisable() {
  if (NavWorld* world = NavWorld::Find()) world->RemoveSurface(this);
}

void NavSurface::RebuildAll() {
  NavWorld* world = NavWorld::Find();
  if (!world) return;
  // Building hands the mesh over and may log: work on a copy of the list.
  std::vector<NavSurface*> surfaces = world->Surfaces();
  for (NavSurface* s : surfaces) {
    if (s->IsActiveAndEnabled()) s->Build();
  }
}

bool NavSurface::Build() {
  Gather();
  NavWorld& world = NavWorld::Get();
  std::string error;
  NavMeshPtr mesh = world.Builder().Build(input_, error);
  if (!mesh) {
    Log::Error("NavSurface.Build: " + error, this);
    world.ClearMesh(this);
    return false;
  }
  world.SetMesh(std::move(mesh), this);
  return true;
}

void NavSurface::AddGroundRect() {
  // size.y is the extent along local z; either extent at zero or below adds no ground.
  if (size.x <= 0 || size.y <= 0) return;
  const Transform& t = GetTransform();
  NavBuildInput::Box box;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the x, y and z side, the corner order the builder relies on. With
    // size (10, 20), i = 5 gives (5, -0.1, 10).
    glm::vec3 local((i & 1) ? size.x * 0.5f : -size.x * 0.5f, (i & 2) ? 0.0f : -kGroundThickness,
                    (i & 4) ? size.y * 0.5f : -size.y * 0.5f);
    box[i] = t.TransformPoint(local);
  }
  input_.walkable.push_back(box);
}

void NavSurface::Gather() {
  // Without this, boxes from the previous build would pile up.
  input_.Clear();
  input_.agentRadius = agentRadius;
  input_.agentHeight = agentHeight;
  input_.agentMaxClimb = agentMaxClimb;
  input_.agentMaxSlope = agentMaxSlope;
  input_.cellSize = cellSize;
  input_.cellHeight = cellHeight;
  AddGroundRect();
  auto take = [this](const SceneObject* o) {
    for (BoxCollider* c : o->GetComponents<BoxCollider>()) {
      if (!c->Enabled() || c->isTrigger) continue;
      // Tested first, so a collider with both flags counts as ground only, and ground ignores
      // obstacleMask. For obstacles, the layer range test must precede the shift.
      if (c->navWalkable) {
        input_.walkable.push_back(c->WorldCorners());
      } else if (c->navObstacle && o->Layer() >= 0 && o->Layer() < Layers::kCount &&
                 (obstacleMask & (1 << o->Layer()))) {
        input_.obstacles.push_back(c->WorldCorners());
      }
    }
    return true;
  };
  if (childrenOnly) {
    Object()->VisitSubtree(false, take);
    return;
  }
  for (auto& scene : Engine::Get().Scenes().Loaded()) {
    if (!scene->IsLive()) continue;
    for (SceneObject* root : scene->Roots()) root->VisitSubtree(false, take);
  }
}

}  // namespace stk
