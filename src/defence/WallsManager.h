#pragma once
// The ring of wall sections, all belonging to the wall building beside this component:
// the building's stage sets every section's health, and a stage-up restores them all.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "buildings/IWallsManager.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Building;
class Wall;

class WallsManager : public Component, public IWallsManager {
  STK_COMPONENT(WallsManager)

 public:
  static void Reflect(TypeBuilder<WallsManager>& t);
  ~WallsManager() override;

  static WallsManager* Instance;

  std::vector<float> healthOnStages{0, 100, 140, 200, 300, 450};
  glm::vec3 cameraOffset{0, 10, 10};

  glm::vec3 StartCameraPos{0};
  stk::Building* Building = nullptr;
  std::vector<Wall*> Walls;

  const glm::vec3& CameraOffset() const { return cameraOffset; }
  const std::vector<float>& HealthOnStages() const { return healthOnStages; }
  // The table's value for a stage; a stage past the table keeps the last value (and says so).
  float HealthAt(int stage) const;
  // Whether a point on the ground stands inside the ring the sections make round the town:
  // nearer the ring's middle (the mean of the sections' positions) than the nearest section,
  // less `margin`. Heights are ignored; without sections nothing is inside.
  bool Encloses(const glm::vec3& point, float margin = 1.0f) const;

  // The ring's middle and the distance from it to the nearest section, worked out once for a
  // batch of points (none without sections).
  struct Ring {
    glm::vec2 middle{0.0f};
    float nearest = 0.0f;
    bool Encloses(const glm::vec3& point, float margin = 1.0f) const;
  };
  std::optional<Ring> GetRing() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnStageUp() override;

  stk::Building* WallsBuilding() const override { return Building; }

 private:
  void GatherWalls();
  void RegisterStateDump();
};

}  // namespace stk
