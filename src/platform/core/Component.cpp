/*
 * Handles the component's side of enabling, resting and routines, and passes the work on to
 * Engine, its scheduler or the owning object. The engine updates only components in its call list;
 * parked_ marks one set aside, and enabling it or calling WakeUpdates asks for its place back.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace stk {

Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->GetTransform(); }

const std::string& Component::Name() const { return object_->Name(); }

int Component::HandlerOrder() const { return Type().handlerOrder; }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && awoken_ && object_ && object_->ActiveInHierarchy();
}

void Component::RestUpdates() { Engine::Get().Rest(this); }

void Component::WakeUpdates() {
  // Hidden, switched off or not started yet: it comes back when that changes.
  if (parked_ && started_ && IsActiveAndEnabled()) Engine::Get().Unpark(this);
}

void Component::SetEnabledQuiet(bool enabled) {
  enabled_ = enabled;
  // Unparking under a hidden object does no harm: the next update pass sets the component aside
  // again.
  if (enabled && parked_) Engine::Get().Unpark(this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag changes before delivery, so a handler that asks already sees the new state.
  enabled_ = enabled;
  if (enabled && parked_) Engine::Get().Unpark(this);
  // Under an inactive object only the flag changes; OnEnable then comes from the engine's
  // activation pass.
  if (!awoken_ || !object_ || !object_->ActiveInHierarchy()) return;
  if (enabled) {
    Engine::Get().DeliverEnable(this);
  } else {
    Engine::Get().DeliverDisable(this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Routines belong to live objects: deactivation would stop them at once anyway.
  if (!object_ || !object_->ActiveInHierarchy()) {
    Log::Error("Routine couldn't be started because the object '" +
                   (object_ ? object_->Name() : std::string()) + "' is inactive",
               object_);
    return {};
  }
  return Engine::Get().GetScheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  handle.Stop();
  handle = {};
}

void Component::StopAllRoutines() { Engine::Get().GetScheduler().StopAll(this); }

}  // namespace stk
