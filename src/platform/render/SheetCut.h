#pragma once
// Cuts a flat sheet (a plane shape) where it runs inside an opaque box: the ground sheet
// under the town's sunken slab. Those fragments can never be seen, but a software
// rasteriser still depth-tests every one of them; what is left is at most four strips
// around the box.
#include "platform/render/RenderFrame.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace stk {

class SheetCut {
 public:
  // A wide, flat slab or sheet: the ground and the like.
  static bool IsFloor(const glm::mat4& model);

  // Appends the parts of `sheet` outside `box` and returns true, or returns false and
  // appends nothing when the box hides no part of it: not opaque, not lined up with the
  // sheet's axes, or not reaching through the sheet's level.
  static bool Cut(const MeshInstance& sheet, const MeshInstance& box,
                  std::vector<MeshInstance>& out);
};

}  // namespace stk
