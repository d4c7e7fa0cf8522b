#include "ui/screen/StraightLineUI.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace stk {

STK_REGISTER_COMPONENT(StraightLineUI)

void StraightLineUI::Reflect(TypeBuilder<StraightLineUI>& t) {
  t.Base<LineUI>().Field("lineRect", &StraightLineUI::lineRect);
}

void StraightLineUI::Apply() {
  LineUI::Apply();
  RectTransform* rect = Rect();
  if (!rect || !lineRect) return;
  glm::vec2 size = rect->Size();
  float w = size.x, h = size.y;
  // A level connector (h = 0) lies on its side: atan2 keeps the angle defined there.
  float angle = glm::degrees(std::atan2(w, h));
  lineRect->GetTransform().SetLocalEulerAngles({0, 0, angle});
  lineRect->SetSizeWithCurrentAnchors(RectAxis::Vertical, std::sqrt(w * w + h * h));
}

}  // namespace stk
