#include "platform/ui/PortraitRect.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace stk {

STK_REGISTER_COMPONENT(PortraitRect)

bool PortraitRect::ScreenIsUpright() {
  const Rect safe = Screen::SafeRect();
  return safe.height > safe.width;
}

PortraitRect::Placement PortraitRect::Read(const RectTransform& rt) {
  return {rt.anchorMin, rt.anchorMax, rt.pivot, rt.sizeDelta, rt.anchoredPosition};
}

void PortraitRect::Write(RectTransform& rt, const Placement& p) {
  rt.anchorMin = p.anchorMin;
  rt.anchorMax = p.anchorMax;
  rt.pivot = p.pivot;
  rt.sizeDelta = p.sizeDelta;
  rt.SetAnchoredPosition(p.anchoredPosition);  // lays out, so the Transform agrees at once
}

void PortraitRect::Awake() {
  rect_ = Object()->GetComponent<RectTransform>();
  if (rect_) wide_ = Read(*rect_);
  Apply();
}

void PortraitRect::Apply() {
  if (!rect_) return;
  const int upright = ScreenIsUpright() ? 1 : 0;
  if (upright == shown_) return;
  // Whatever the game set on the wide placement meanwhile is kept for the way back.
  if (shown_ == 0) wide_ = Read(*rect_);
  shown_ = upright;
  Write(*rect_,
        upright ? Placement{anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition} : wide_);
}

}  // namespace stk
