#pragma once
// How a clip moves a figure made of simple parts (a citizen: body, head, arms "ArtArm*",
// legs "ArtLeg*", and the things it holds), as scene data: the renderer poses the parts by
// the clip playing. Offsets are in the figure's own space (y up, z forward), angles in
// radians; motions repeat `cycles` times over the clip's length. All zero: the clip does
// not pose the figure, and the renderer moves it by the state's name instead.
#include <glm/vec3.hpp>

#include "platform/reflect/TypeBuilder.h"

namespace stk {

struct ClipPose {
  float cycles = 0;   // motions over one play of the clip; 0 with every motion still
  float bob = 0;      // the body hops up by this much on each step
  float stride = 0;   // legs swing forward and back
  float swing = 0;    // arms swing, against the legs
  float lean = 0;     // the body tilts forward about the feet (negative: back)
  float sway = 0;     // the body rocks from side to side, once a cycle
  float drop = 0;     // the body sinks by this much (negative: rises, to lie on the ground)
  float lie = 0;      // the body turns about the feet to lie down (negative: on its back)
  float chop = 0;     // the right arm and what it holds rise and strike once a cycle
  glm::vec3 arms{0};  // both arms held here
  glm::vec3 legs{0};  // both legs held here (forward and up: sitting)
  glm::vec3 hold{0};  // what the figure holds is carried here (in front, in both hands)

  bool Poses() const {
    return cycles != 0 || bob != 0 || stride != 0 || swing != 0 || lean != 0 || sway != 0 ||
           drop != 0 || lie != 0 || chop != 0 || arms != glm::vec3(0) || legs != glm::vec3(0) ||
           hold != glm::vec3(0);
  }

  static void Reflect(RecordBuilder<ClipPose>& r) {
    r.Field("cycles", &ClipPose::cycles)
        .Field("bob", &ClipPose::bob)
        .Field("stride", &ClipPose::stride)
        .Field("swing", &ClipPose::swing)
        .Field("lean", &ClipPose::lean)
        .Field("sway", &ClipPose::sway)
        .Field("drop", &ClipPose::drop)
        .Field("lie", &ClipPose::lie)
        .Field("chop", &ClipPose::chop)
        .Field("arms", &ClipPose::arms)
        .Field("legs", &ClipPose::legs)
        .Field("hold", &ClipPose::hold);
  }
};

}  // namespace stk
