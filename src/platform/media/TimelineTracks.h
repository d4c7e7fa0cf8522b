#pragma once
// The tracks of a short cut-scene: objects shown for a span of time, and objects moved
// between two poses over a span.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/reflect/TypeBuilder.h"

namespace stk {

// The target is active exactly while start <= time < end.
struct ActivationTrack {
  SceneObject* target = nullptr;
  float start = 0;
  float end = 0;
  std::uint64_t targetId = 0;  // run time: tells a destroyed target from a live one

  static void Reflect(RecordBuilder<ActivationTrack>& r) {
    r.Field("target", &ActivationTrack::target)
        .Field("start", &ActivationTrack::start)
        .Field("end", &ActivationTrack::end);
  }
};

// From `start` on the target moves from `from` to `to`, arriving at `end` and staying there;
// before `start` it is left alone. With `rotate` it also turns from `fromRotation` to
// `toRotation`. Positions are world positions unless `local`.
struct MoveTrack {
  SceneObject* target = nullptr;
  float start = 0;
  float end = 1;
  glm::vec3 from{0};
  glm::vec3 to{0};
  bool rotate = false;
  glm::quat fromRotation{1, 0, 0, 0};
  glm::quat toRotation{1, 0, 0, 0};
  bool local = false;
  std::uint64_t targetId = 0;

  static void Reflect(RecordBuilder<MoveTrack>& r) {
    r.Field("target", &MoveTrack::target)
        .Field("start", &MoveTrack::start)
        .Field("end", &MoveTrack::end)
        .Field("from", &MoveTrack::from)
        .Field("to", &MoveTrack::to)
        .Field("rotate", &MoveTrack::rotate)
        .Field("fromRotation", &MoveTrack::fromRotation)
        .Field("toRotation", &MoveTrack::toRotation)
        .Field("local", &MoveTrack::local);
  }
};

}  // namespace stk
