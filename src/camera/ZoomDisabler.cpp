/*
 * Turns the rig's zoom events into switching a list of objects. Awake enters the component in the
 * game loop's ZoomDisablers, and Start subscribes to OnZoom; OnDestroy undoes both, since each
 * holds a pointer to this component.
 */
#include "camera/ZoomDisabler.h"

#include <algorithm>

#include "camera/CameraMover.h"
#include "gameloop/GameScript.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace stk {

STK_REGISTER_COMPONENT(ZoomDisabler)

void ZoomDisabler::Reflect(TypeBuilder<ZoomDisabler>& t) {
  t.Field("inverse", &ZoomDisabler::inverse)
      .Field("zoomValue", &ZoomDisabler::zoomValue)
      .Field("objects", &ZoomDisabler::objects)
      .Method("OnZoomChange", &ZoomDisabler::OnZoomChange)
      .Method("SetActive", &ZoomDisabler::SetActive);
}

void ZoomDisabler::Awake() {
  STK_GUARD(!GameScript::Instance, "ZoomDisabler: no game loop to register with", this);
  GameScript::Instance->ZoomDisablers.push_back(this);
}

void ZoomDisabler::Start() {
  if (!CameraMover::Instance) return;
  _listener = CameraMover::Instance->OnZoom.AddListener([this](float z) { OnZoomChange(z); });
}

void ZoomDisabler::OnDestroy() {
  // The game loop and the rig outlive their disablers only within the same scene; leave no
  // dangling entry behind either way.
  if (GameScript::Instance) std::erase(GameScript::Instance->ZoomDisablers, this);
  // An id of 0 means Start found no rig and never subscribed.
  if (CameraMover::Instance && _listener != 0) {
    CameraMover::Instance->OnZoom.RemoveListener(_listener);
  }
}

// A smaller zoom is closer, and the threshold itself counts as close.
void ZoomDisabler::OnZoomChange(float zoom) { SetActive(zoom <= zoomValue); }

void ZoomDisabler::SetActive(bool active) {
  // With zoomValue 20, zoom 15 passes true: objects show when inverse is false and hide when it is
  // true.
  bool shown = active != inverse;
  for (SceneObject* o : objects) {
    if (o) o->SetActive(shown);
  }
}

}  // namespace stk
