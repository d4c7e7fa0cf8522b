#pragma once
// One state of an animator's graph: the clip it plays and how fast.
#include <string>

#include "platform/reflect/TypeBuilder.h"

namespace stk {

struct AnimatorState {
  std::string name;
  std::string clip;  // name of one of the animator's clips; empty: no motion
  float speed = 1;
  // Transitions from "Any" do not leave this state (a death that must not be undone by a
  // later walk or idle value).
  bool ignoreAny = false;

  static void Reflect(RecordBuilder<AnimatorState>& r) {
    r.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("ignoreAny", &AnimatorState::ignoreAny);
  }
};

}  // namespace stk
