#include "ui/world/ToWorldCanvas.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "ui/world/WorldCanvas.h"

namespace stk {

STK_REGISTER_COMPONENT(ToWorldCanvas)

SceneObject* ToWorldCanvas::Owner() const { return _owner ? _owner->Object() : nullptr; }

void ToWorldCanvas::Init() {
  if (_inited) return;
  _inited = true;
  SceneObject* holder = Object()->Parent();
  if (!holder) return;
  _owner = holder->GetTransform().Parent();
  _offset = holder->GetTransform().LocalPosition();
  STK_GUARD(!WorldCanvas::Instance, "No world canvas for indicator " + Object()->Path() + " [!!!]",
            this);
  Object()->SetParent(WorldCanvas::Instance->Object(), true);
  Engine::Get().Destroy(holder);
  FaceCamera();
}

// The camera the town is seen through is the one marked main. The buildings' view cameras
// stand in the scene before the camera rig, so an indicator made with its building would
// otherwise turn to that building's view; it waits for the town camera instead, and faces
// the best camera there is before the first frame when the scene marks none.
bool ToWorldCanvas::FaceCamera() {
  Camera* camera = Camera::Main();
  if (!camera || (!camera->isMain && !_started)) return false;
  glm::vec3 forward = camera->GetTransform().Forward();
  if (glm::length(forward) < 1e-6f) return false;
  glm::vec3 f = glm::normalize(forward);
  // Looking straight down, "up" cannot be the world's up.
  glm::vec3 up = std::abs(f.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  GetTransform().SetRotation(glm::quatLookAtLH(f, up));
  _faced = true;
  return true;
}

void ToWorldCanvas::Start() {
  _started = true;
  if (_inited && !_faced) FaceCamera();
}

void ToWorldCanvas::OnEnable() {
  if (follow) StartFollow();
}

void ToWorldCanvas::OnDisable() {
  if (follow) StopFollow();
}

void ToWorldCanvas::StartFollow() {
  if (_cor.IsRunning()) return;
  _cor = StartRoutine(C_Follow());
}

void ToWorldCanvas::StopFollow() {
  StopRoutine(_cor);
  _cor = RoutineHandle();
}

Routine ToWorldCanvas::C_Follow() {
  if (!_inited) co_await NextFrame();
  while (true) {
    if (!IsActiveAndEnabled()) {
      _cor = RoutineHandle();
      co_return;
    }
    if (_owner) GetTransform().SetPosition(_owner->Position() + _offset);
    FaceCamera();
    co_await NextFrame();
  }
}

void ToWorldCanvas::SetMarkerShown(bool shown) { Object()->SetActive(shown); }

}  // namespace stk
