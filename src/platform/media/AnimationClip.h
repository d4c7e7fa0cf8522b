#pragma once
// A clip as scene data: a named length of motion, looping or not, with events at given times.
// The motion itself is the renderer's business; the engine keeps the time and the events.
#include <string>
#include <vector>

#include "platform/media/AnimationEvent.h"

namespace stk {

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;

  static void Reflect(RecordBuilder<AnimationClip>& r) {
    r.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("events", &AnimationClip::events);
  }
};

}  // namespace stk
