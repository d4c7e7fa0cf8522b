#pragma once
// Lays a canvas out from the top down and visits its active objects in drawing order
// (pre-order: a parent before its children, earlier siblings before later ones, so later
// visits draw on top).
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace stk {

class CanvasWalker {
 public:
  // visit(SceneObject* object, const Rect& localRect) for every active object of the canvas.
  template <class F>
  static void Walk(Canvas& canvas, F&& visit) {
    SceneObject* root = canvas.Object();
    if (!root->ActiveInHierarchy()) return;
    canvas.ApplyScreenPlacement();
    Rect r = canvas.LocalRect();
    if (auto* group = root->GetComponent<LayoutGroup>(); group && group->Enabled())
      group->Arrange(r);
    visit(root, r);
    WalkChildren(root, r, visit);
  }

 private:
  template <class F>
  static void WalkChildren(SceneObject* parent, const Rect& parentRect, F& visit) {
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
      SceneObject* child = parent->Child(i);
      if (!child->ActiveInHierarchy()) continue;
      Rect r = RectTransform::LayoutStep(child, parentRect);
      visit(child, r);
      WalkChildren(child, r, visit);
    }
  }
};

}  // namespace stk
