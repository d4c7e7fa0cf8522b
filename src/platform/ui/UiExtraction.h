#pragma once
// Turns the live canvases into render-frame UI items, laid out for the current screen size.
//
// - Collect: screen canvases in drawing order (lowest sorting order first, then hierarchy
//   pre-order), one UiQuad per enabled Image and one UiText per enabled, non-empty Text, in
//   screen pixels. A button's tint multiplies its target graphic's colour.
// - CollectBillboards: every active direct child of a world canvas becomes one billboard
//   anchored at that child, oriented by its rotation, with its subtree's items in the
//   child's local units (one unit = the child's world scale).
#include <vector>

#include "platform/render/RenderFrame.h"

namespace stk {

class UiExtraction {
 public:
  static void Collect(std::vector<UiItem>& out);
  static void CollectBillboards(std::vector<WorldBillboard>& out);
};

}  // namespace stk
