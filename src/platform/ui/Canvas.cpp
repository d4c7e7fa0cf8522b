/*
 * Works out how many screen pixels one canvas unit takes and uses that factor both to size the
 * canvas's own rectangle and to place its transform over the safe area. Because LocalRect divides
 * by the factor that ApplyScreenPlacement sets as scale, the scaled rectangle covers the safe area
 * exactly.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace stk {

STK_REGISTER_COMPONENT(Canvas)

void Canvas::Awake() {
  // Every widget lives under a canvas, so the first canvas brings up the event system.
  EventSystem::Get().AddCanvas(this);
}

float Canvas::ScaleFactor() const {
  if (!IsScreenSpace()) return 1.0f;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
    return std::isfinite(scaleFactor) && scaleFactor > 0 ? scaleFactor : 1.0f;
  }
  // A layout made for the reference size fits the part of the screen it is given.
  glm::vec2 display = Screen::SafeRect().Size();
  // Written as a negated test so that a not-a-number size also ends in 1.
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1.0f;
  float match =
      std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
  // A 720x1280 area against 1280x720 gives about -0.83 and 0.83; a match of 0.5 blends them to 0,
  // a factor of 1.
  float logW = std::log2(display.x / referenceResolution.x);
  float logH = std::log2(display.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * match);
}

glm::vec2 Canvas::DisplaySize() const { return Screen::Size(); }

Rect Canvas::LocalRect() const {
  if (IsScreenSpace()) {
    glm::vec2 size = Screen::SafeRect().Size() / ScaleFactor();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  }
  if (auto* rt = Object()->GetComponent<RectTransform>()) {
    glm::vec2 size = rt->sizeDelta;
    return {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  }
  return {};
}

void Canvas::ApplyScreenPlacement() {
  if (!IsScreenSpace()) return;
  Transform& t = GetTransform();
  float s = ScaleFactor();
  glm::vec3 centre(Screen::SafeRect().Center(), 0.0f);
  // Each value is written only when it differs, so repeated walks leave a settled transform alone.
  if (t.Position() != centre) t.SetPosition(centre);
  if (t.Rotation() != glm::quat(1, 0, 0, 0)) t.SetRotation(glm::quat(1, 0, 0, 0));
  if (t.LocalScale() != glm::vec3(s)) t.SetLocalScale(glm::vec3(s));
}

Canvas* Canvas::RootOf(const SceneObject* object) {
  Canvas* root = nullptr;
  for (const SceneObject* o = object; o; o = o->Parent()) {
    // No early exit: each higher canvas replaces the one found before.
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  }
  return root;
}

}  // namespace stk
