/*
 * Lays out offsets on an arc once, in Awake. A random draw picks one and adds the spawner's
 * current position, so the spots follow it when it moves. If the arc is too narrow, no offsets
 * exist and draws return that position itself.
 */
#include "actors/CircleSpawner.h"

#include <fmt/format.h>
#include <cmath>

#include "actors/PopulationRandom.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace stk {

STK_REGISTER_COMPONENT(CircleSpawner)

namespace {
constexpr float kMinArc = 2.0f;
}

void CircleSpawner::Reflect(TypeBuilder<CircleSpawner>& t) {
  t.Base<BaseSpawner>()
      .Field("spotsCount", &CircleSpawner::spotsCount)
      .Field("radius", &CircleSpawner::radius)
      .Field("minAngle", &CircleSpawner::minAngle)
      .Field("maxAngle", &CircleSpawner::maxAngle);
}

void CircleSpawner::Awake() { BuildSpots(); }

// Built once at creation, before anything can draw from the spawner.
void CircleSpawner::BuildSpots() {
  if (maxAngle - minAngle < kMinArc) {
    Log::Info(fmt::format("maxAngle ({0}) - minAngle ({1}) < 2.0 [!!!]", maxAngle, minAngle));
    return;
  }
  // A single spot would divide by zero below; the editor keeps at least two.
  STK_GUARD(spotsCount < 2, fmt::format("spotsCount ({0}) < 2 [!!!]", spotsCount), this);
  // Both ends carry a spot, so n spots have n - 1 gaps: the defaults give 120 / 29, about 4.14
  // degrees.
  float step = (maxAngle - minAngle) / static_cast<float>(spotsCount - 1);
  _spots.resize(static_cast<std::size_t>(spotsCount));
  for (int i = 0; i < spotsCount; ++i) {
    _spots[static_cast<std::size_t>(i)] =
        GetPosInCircle(radius, minAngle + static_cast<float>(i) * step);
  }
}

glm::vec3 CircleSpawner::GetRandSpot() const {
  glm::vec3 origin = GetTransform().Position();
  if (_spots.empty()) return origin;  // refused by the scene check; never a bad index
  // The upper bound is excluded, so size() itself is never drawn.
  int i = population::RandRange(0, static_cast<int>(_spots.size()));
  return origin + _spots[static_cast<std::size_t>(i)];
}

// Repeats the two tests of BuildSpots, so a limit changed there must change here too.
std::string CircleSpawner::SpotProblem() const {
  if (maxAngle - minAngle < kMinArc) {
    return fmt::format("maxAngle ({0}) - minAngle ({1}) < 2.0: the arc has no spots", maxAngle,
                       minAngle);
  }
  if (spotsCount < 2) return fmt::format("spotsCount ({0}) < 2: the arc has no spots", spotsCount);
  return {};
}

// Degrees from +x towards +z: 270 with radius 15 gives about (0, 0, -15).
glm::vec3 CircleSpawner::GetPosInCircle(float radius, float angle) {
  float a = angle / 180.0f * 3.1415927f;
  return {radius * std::cos(a), 0.0f, radius * std::sin(a)};
}

}  // namespace stk
