#pragma once
// The level's navigation surface: on Build() it gathers the walkable ground (the top faces
// of box colliders marked walkable, plus an optional flat rectangle of `size` centred on
// this object) and the active obstacle colliders on `obstacleMask`, and has Recast make the
// navigation mesh that every agent walks on. Inactive objects block nothing, so a wall
// section whose standing collider is switched off opens the way after the next build.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/nav/NavBuildInput.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class NavSurface : public Component {
  STK_COMPONENT(NavSurface)
 public:
  static void Reflect(TypeBuilder<NavSurface>& t) {
    t.Field("size", &NavSurface::size)
        .Field("obstacleMask", &NavSurface::obstacleMask)
        .Field("childrenOnly", &NavSurface::childrenOnly)
        .Field("agentRadius", &NavSurface::agentRadius)
        .Field("agentHeight", &NavSurface::agentHeight)
        .Field("agentMaxClimb", &NavSurface::agentMaxClimb)
        .Field("agentMaxSlope", &NavSurface::agentMaxSlope)
        .Field("cellSize", &NavSurface::cellSize)
        .Field("cellHeight", &NavSurface::cellHeight)
        .Method("Build", &NavSurface::Build);
  }

  // Flat walkable ground (x by z) centred on this object; zero for none.
  glm::vec2 size{0};
  // Layers whose colliders carve the mesh (by default all but UI, Citizen, Enemy and
  // ActionPoint: walkers and markers never block).
  int obstacleMask = DefaultObstacleMask();
  // Gather colliders under this object only, instead of every loaded scene.
  bool childrenOnly = false;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 0.3f;
  float cellHeight = 0.1f;

  // Builds the mesh now and hands it to the engine's navigation. On failure (nothing
  // walkable, bad sizes) logs an error and leaves no mesh.
  bool Build();
  // Builds every active surface.
  static void RebuildAll();
  static int DefaultObstacleMask();

  // The input of the last Build (tests, statistics).
  const NavBuildInput& LastInput() const { return input_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Gather();
  void AddGroundRect();

  NavBuildInput input_;
};

}  // namespace stk
