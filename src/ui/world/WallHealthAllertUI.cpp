/*
 * Keeps a marker on its wall and turns it with the main camera. Enabling starts C_Follow, which
 * waits until Set supplies a wall and then calls Follow every physics step until the wall is
 * cleared. Disabling hands the marker back to its manager.
 */
#include "ui/world/WallHealthAllertUI.h"

#include "defence/Wall.h"
#include "gameloop/GameScript.h"
#include "gameloop/LevelMedia.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "ui/world/WallsAllersManager.h"

namespace stk {

STK_REGISTER_COMPONENT(WallHealthAllertUI)

void WallHealthAllertUI::Reflect(TypeBuilder<WallHealthAllertUI>&) {}

void WallHealthAllertUI::Set(Wall* wall) {
  _wall = wall;
  if (!wall) return;
  wall->SetAllert(this);
  GetTransform().SetPosition(wall->GetTransform().Position());
}

void WallHealthAllertUI::OnEnable() { StartRoutine(C_Follow()); }

void WallHealthAllertUI::Follow() {
  // Needs a wall: C_Follow tests _wall before each call.
  GetTransform().SetPosition(_wall->GetTransform().Position());
  glm::vec3 forward = LevelMedia::MainCameraForward();
  // A zero vector gives LookAt no direction, so the rotation is kept.
  if (forward != glm::vec3(0)) {
    GetTransform().LookAt(GetTransform().Position() + forward);
  }
}

Routine WallHealthAllertUI::C_Follow() {
  co_await Until([this] { return _wall != nullptr; });
  while (_wall) {
    Follow();
    co_await PhysicsStep();
  }
}

void WallHealthAllertUI::OnDisable() {
  // Only a live manager takes markers back (not one being unloaded with its scene).
  if (!_manager || WallsAllersManager::Instance != _manager) return;
  // Cleared before Back, so the manager receives a marker bound to no wall.
  _wall = nullptr;
  _manager->Back(this);
}

void WallHealthAllertUI::OnColliderPointerDown() {
  if (GameScript::Instance && _wall) GameScript::Instance->ClickOnWall(_wall);
}

}  // namespace stk
