#pragma once
// The rectangle of a widget, laid out inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle; the anchored position is where the
// pivot sits relative to the anchor point (the pivot's blend of the two anchors); the size
// is the span between the anchors plus sizeDelta. Units are those of the canvas.
//
// The object's Transform still holds the hierarchy. Laying out writes the pivot's place into
// the Transform's local position, so under a screen canvas a widget's world position is its
// screen position in pixels. Moving the Transform directly (placing a floating text at a
// screen point) is taken back into anchoredPosition at the next layout, so both ways of
// moving a widget agree. An object without a RectTransform hands its parent's rectangle on
// to its children unchanged in its own space, so moving such a group moves its content.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Rect.h"

namespace stk {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
  STK_COMPONENT(RectTransform)
 public:
  static void Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
  }

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f};

  void Awake() override { LocalRect(); }

  // Setters lay out at once, so the Transform agrees on return.
  void SetAnchoredPosition(glm::vec2 position);
  void SetSizeDelta(glm::vec2 size);
  void SetPivot(glm::vec2 p);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  // Resizes along one axis to `size`, keeping the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  // Own rectangle relative to the pivot, in canvas units (laid out from the canvas down).
  Rect LocalRect();
  glm::vec2 Size() { return LocalRect().Size(); }
  // Bottom-left, top-left, top-right, bottom-right, in world space (screen pixels under a
  // screen canvas).
  std::array<glm::vec3, 4> GetWorldCorners();
  // Bounds in screen pixels, origin bottom-left. Meaningful under a screen canvas.
  Rect ScreenRect();
  // Bounds in the root canvas's local units.
  Rect CanvasRect();
  // Whether a screen point falls inside the rectangle (edges included). Widgets of world
  // canvases answer false: they need a camera to be hit.
  bool RectangleContainsScreenPoint(glm::vec2 screenPoint);
  Canvas* GetCanvas() const;

  // ---- layout (used by canvases, layout groups and the event system) ----
  // Lays this widget out in its parent's rectangle; returns its own local rectangle.
  Rect ApplyLayout(const Rect& parentRect);
  // The rectangle that children of `object` lay out in, in the object's local units.
  static Rect ContentRect(const SceneObject* object);
  // One step of a top-down layout: the rectangle of `object` given its parent's, with the
  // object's layout group (if any) arranging its children.
  static Rect LayoutStep(const SceneObject* object, const Rect& parentRect);
  // Whether a screen point falls inside a rectangle of this object's local space.
  bool ContainsScreenPoint(const Rect& localRect, glm::vec2 screenPoint) const;

 private:
  static Rect ContentRect(const SceneObject* object, const Canvas* root);
  std::optional<glm::vec2> written_;  // local position this component last gave the Transform
};

}  // namespace stk
