#pragma once
// Spots evenly spread on a horizontal arc around the spawner, both ends included.
#include "actors/BaseSpawner.h"

namespace stk {

class CircleSpawner : public BaseSpawner {
  STK_COMPONENT(CircleSpawner)

 public:
  static void Reflect(TypeBuilder<CircleSpawner>& t);

  int spotsCount = 30;
  float radius = 15;
  float minAngle = 210;
  float maxAngle = 330;

  void Awake() override;

  // The arc's offsets from the spawner (not world positions).
  std::vector<glm::vec3> Spots() const override { return _spots; }
  glm::vec3 GetRandSpot() const override;
  std::string SpotProblem() const override;

  static glm::vec3 GetPosInCircle(float radius, float angle);
  const std::vector<glm::vec3>& BuiltSpots() const { return _spots; }

 private:
  void BuildSpots();

  std::vector<glm::vec3> _spots;
};

}  // namespace stk
