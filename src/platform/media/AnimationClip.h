#pragma once
// A clip as scene data: a named length of motion, looping or not, with events at given times.
// The engine keeps the time and the events; the renderer draws the motion, by the clip's
// pose when it has one (ClipPose).
#include <string>
#include <vector>

#include "platform/media/AnimationEvent.h"
#include "platform/media/ClipPose.h"

namespace stk {

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
  ClipPose pose;

  static void Reflect(RecordBuilder<AnimationClip>& r) {
    r.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("events", &AnimationClip::events)
        .Field("pose", &AnimationClip::pose);
  }
};

}  // namespace stk
