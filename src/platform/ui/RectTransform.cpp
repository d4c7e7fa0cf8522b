/*
 * Computes a widget's rectangle by recursing up to the root canvas and laying out each ancestor on
 * the way back down. The setters and the size and corner queries go through LocalRect, so even
 * asking for a size writes Transforms and can run layout groups. ApplyLayout does the arithmetic
 * for one widget, and written_ lets it tell its own last write from a move made by other code.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"

namespace stk {

STK_REGISTER_COMPONENT(RectTransform)

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  anchoredPosition = position;
  written_.reset();  // an explicit position wins over a pending move of the Transform
  LocalRect();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
  // Folds a pending move of the Transform into anchoredPosition before the size changes; the
  // second call lays out with the new size.
  LocalRect();
  sizeDelta = size;
  LocalRect();
}

void RectTransform::SetPivot(glm::vec2 p) {
  LocalRect();
  pivot = p;
  LocalRect();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  LocalRect();
  anchorMin = min;
  anchorMax = max;
  LocalRect();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const SceneObject* parent = Object()->Parent();
  Rect parentRect = parent ? ContentRect(parent) : Rect{};
  int i = axis == RectAxis::Horizontal ? 0 : 1;
  float span = (anchorMax[i] - anchorMin[i]) * parentRect.Size()[i];
  glm::vec2 s = sizeDelta;
  // With anchors 0 and 1 in a parent 400 wide the span is 400, so asking for 300 stores a
  // sizeDelta of -100.
  s[i] = size - span;
  SetSizeDelta(s);
}

Rect RectTransform::LocalRect() { return ContentRect(Object()); }

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
  Rect r = LocalRect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
          t.TransformPoint({r.x + r.width, r.y + r.height, 0}),
          t.TransformPoint({r.x + r.width, r.y, 0})};
}

namespace {

Rect Bounds(const std::array<glm::vec3, 4>& corners) {
  glm::vec2 mn(corners[0]), mx(corners[0]);
  for (const glm::vec3& c : corners) {
    mn = glm::min(mn, glm::vec2(c));
    mx = glm::max(mx, glm::vec2(c));
  }
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

}  // namespace

Rect RectTransform::ScreenRect() { return Bounds(GetWorldCorners()); }

Rect RectTransform::CanvasRect() {
  auto corners = GetWorldCorners();
  if (Canvas* c = GetCanvas()) {
    for (glm::vec3& p : corners) p = c->GetTransform().InverseTransformPoint(p);
  }
  return Bounds(corners);
}

bool RectTransform::RectangleContainsScreenPoint(glm::vec2 screenPoint) {
  Rect r = LocalRect();
  return ContainsScreenPoint(r, screenPoint);
}

bool RectTransform::ContainsScreenPoint(const Rect& localRect, glm::vec2 screenPoint) const {
  Canvas* canvas = GetCanvas();
  if (!canvas || !canvas->IsScreenSpace()) return false;
  const Transform& t = GetTransform();
  // Gives the point the widget's own depth, then tests in local space, so a rotated widget is hit
  // by its true shape and not by its bounds.
  glm::vec3 local = t.InverseTransformPoint({screenPoint, t.Position().z});
  return localRect.Contains(glm::vec2(local));
}

Canvas* RectTransform::GetCanvas() const { return Canvas::RootOf(Object()); }

// In a parent from 0 to 400, anchors 0.25 and 0.75 with sizeDelta 20 span 100 to 300 and give a
// size of 220; a pivot of 0.5 sits at 200 plus anchoredPosition, and the returned x is -110.
Rect RectTransform::ApplyLayout(const Rect& parentRect) {
  glm::vec2 anchorLow = parentRect.Min() + anchorMin * parentRect.Size();
  glm::vec2 anchorHigh = parentRect.Min() + anchorMax * parentRect.Size();
  glm::vec2 size = anchorHigh - anchorLow + sizeDelta;

  Transform& t = GetTransform();
  glm::vec3 local = t.LocalPosition();
  if (written_ && (local.x != written_->x || local.y != written_->y)) {
    anchoredPosition += glm::vec2(local) - *written_;  // the Transform was moved directly
  }
  glm::vec2 position = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
  if (local.x != position.x || local.y != position.y) t.SetLocalPosition({position, local.z});
  // Remembered so that the next layout does not take this write for a move; while it is empty, the
  // Transform's old x and y are simply overwritten.
  written_ = position;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::LayoutStep(const SceneObject* object, const Rect& parentRect) {
  Rect r;
  if (auto* rt = object->GetComponent<RectTransform>()) {
    r = rt->ApplyLayout(parentRect);
  } else {
    r = parentRect;  // in its own space unchanged: moving a plain group moves its content
  }
  if (auto* group = object->GetComponent<LayoutGroup>(); group && group->Enabled())
    group->Arrange(r);
  return r;
}

Rect RectTransform::ContentRect(const SceneObject* object) {
  return ContentRect(object, Canvas::RootOf(object));
}

Rect RectTransform::ContentRect(const SceneObject* object, const Canvas* root) {
  // The root canvas ends the recursion and supplies its own rectangle, read after its placement is
  // applied. Its layout group is run here because LayoutStep is not reached for it.
  if (root && root->Object() == object) {
    const_cast<Canvas*>(root)->ApplyScreenPlacement();
    Rect r = root->LocalRect();
    if (auto* group = object->GetComponent<LayoutGroup>(); group && group->Enabled())
      group->Arrange(r);
    return r;
  }
  const SceneObject* parent = object->Parent();
  Rect parentRect = parent ? ContentRect(parent, root) : Rect{};
  return LayoutStep(object, parentRect);
}

}  // namespace stk
