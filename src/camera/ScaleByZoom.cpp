/*
 * Subscribes to the rig's OnZoom event and sets a uniform local scale from the relative zoom. The
 * listener id is kept so that OnDestroy can unsubscribe, as the callback captures this.
 */
#include "camera/ScaleByZoom.h"

#include <algorithm>

#include "camera/CameraMover.h"
#include "platform/core/Transform.h"

namespace stk {

STK_REGISTER_COMPONENT(ScaleByZoom)

void ScaleByZoom::Reflect(TypeBuilder<ScaleByZoom>& t) {
  t.Field("minScale", &ScaleByZoom::minScale)
      .Field("maxScale", &ScaleByZoom::maxScale)
      .Method("OnZoom", &ScaleByZoom::OnZoom);
}

void ScaleByZoom::Start() {
  if (!CameraMover::Instance) return;
  _listener = CameraMover::Instance->OnZoom.AddListener([this](float z) { OnZoom(z); });
}

void ScaleByZoom::OnDestroy() {
  if (CameraMover::Instance && _listener != 0) {
    CameraMover::Instance->OnZoom.RemoveListener(_listener);
  }
}

void ScaleByZoom::OnZoom(float zoom) {
  if (!CameraMover::Instance) return;
  // Clamped so the scale stays between its ends. With limits 10 to 20, zoom 15 gives r = 0.5 and,
  // for scales 0.5 to 1, f = 0.75.
  float r = std::clamp(CameraMover::Instance->GetRelativeZoom(zoom), 0.0f, 1.0f);
  float f = minScale + (maxScale - minScale) * r;
  GetTransform().SetLocalScale({f, f, f});
}

}  // namespace stk
