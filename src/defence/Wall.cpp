#include "defence/Wall.h"

#include <fmt/format.h>

#include "buildings/Building.h"
#include "defence/IWallAlerts.h"
#include "defence/IWallHealthView.h"
#include "defence/WallsManager.h"
#include "gameloop/GameScript.h"
#include "gameloop/IWallPanel.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"

namespace stk {

STK_REGISTER_COMPONENT(Wall)

void Wall::Reflect(TypeBuilder<Wall>& t) {
  t.Field("aliveObject", &Wall::aliveObject)
      .Field("destroyedObject", &Wall::destroyedObject)
      .Method("TakeDamage", &Wall::TakeDamage)
      .Method("AddHealth", &Wall::AddHealth)
      .Method("Die", &Wall::Die);
}

Building* Wall::building() const {
  return WallsManager::Instance ? WallsManager::Instance->Building : nullptr;
}

float Wall::MaxHealth() const {
  WallsManager* manager = WallsManager::Instance;
  if (!manager) return 0;
  Building* wallBuilding = manager->Building;
  int stage = wallBuilding ? wallBuilding->Stage.Value() : 0;
  float addition = wallBuilding ? wallBuilding->AddIncomeTotal() : 0.0f;
  return manager->HealthAt(stage) + addition;
}

glm::vec3 Wall::CameraPos() const {
  const Transform& t = GetTransform();
  glm::vec3 centre = t.Position();
  if (_boxCollider) {
    glm::vec3 c = _boxCollider->center;
    centre += t.Right() * c.x + t.Up() * c.y + t.Forward() * c.z;
  }
  glm::vec3 offset =
      WallsManager::Instance ? WallsManager::Instance->CameraOffset() : glm::vec3(0, 10, 10);
  return centre + offset;
}

// Called by the walls manager at its creation; the models follow the loaded health at once
// in case this section was switched on before the manager was set up.
void Wall::Init(int level, int index) {
  _index = index;
  float base = WallsManager::Instance ? WallsManager::Instance->HealthAt(0) : 0.0f;
  Health.Init(fmt::format("wall_{0}_{1}_hp", level, index), base);
  // Below 0 is broken: such a value can only come from a store written by an older game.
  if (Health.Value() < 0) Health.SetValue(0);
  if (Object()->ActiveInHierarchy()) ShowModels(Health.Value() != 0);
}

void Wall::Start() {
  _boxCollider = Object()->GetComponent<BoxCollider>();
  // The wall building has read its stage by now, so the section's full health is known.
  if (_index >= 0 && MaxHealth() > 0) Health.KeepWithin(0.0f, MaxHealth());
}

void Wall::OnEnable() {
  if (_index >= 0) ShowModels(Health.Value() != 0);
  StartRoutine(C_AfterEnable());
}

Routine Wall::C_AfterEnable() {
  co_await NextFrame();
  if (MaxHealth() != 0 && Health.Value() == 0 && !_allert) ShowAllert();
}

void Wall::ShowModels(bool standing) {
  if (aliveObject) aliveObject->SetActive(standing);
  if (destroyedObject) destroyedObject->SetActive(!standing);
}

void Wall::ShowAllert() {
  if (IWallAlerts* alerts = IWallAlerts::Current()) alerts->ShowOn(this);
}

void Wall::RemoveAllert() {
  if (_allert) _allert->Object()->SetActive(false);
  _allert = nullptr;
}

void Wall::RefreshPanel() {
  GameScript* game = GameScript::Instance;
  ILevelScreen* ui = game ? game->GetGameUI() : nullptr;
  auto* panel = ui ? dynamic_cast<IWallHealthView*>(ui->WallPanel()) : nullptr;
  if (panel && panel->ShownWall() == this) panel->SetHealth(Health.Value(), MaxHealth());
}

void Wall::TakeDamage(float damage) {
  if (Health.Value() == 0) return;
  float health = Health.Value() - damage;
  // A breaking hit goes straight to 0: a negative health stored for a moment would, after
  // a crash, come back as a standing section without health and without its alert.
  if (health <= 0) {
    Die();
  } else {
    Health.SetValue(health);
  }
  RefreshPanel();
}

void Wall::Die() {
  ShowAllert();
  Health.SetValue(0);
  ShowModels(false);
  RebuildNavigation();
}

// The standing model blocks the way on the navigation mesh and the ruin does not; the mesh
// is rebuilt on request only, so a break or a repair asks for it.
void Wall::RebuildNavigation() {
  if (GameScript::Instance) GameScript::Instance->UpdateNavigation();
}

void Wall::AddHealth(float addHealth) {
  float health = Health.Value();
  bool comesBack = health <= 0 && health + addHealth > 0;
  if (comesBack) {
    RemoveAllert();
    ShowModels(true);
  }
  health += addHealth;
  float max = MaxHealth();
  if (health > max) health = max;
  Health.SetValue(health);
  if (comesBack) RebuildNavigation();
}

void Wall::OnStageUp() {
  Building* wallBuilding = building();
  int stage = wallBuilding ? wallBuilding->Stage.Value() : 0;
  Health.SetValue(WallsManager::Instance ? WallsManager::Instance->HealthAt(stage) : 0.0f);
  RemoveAllert();
  ShowModels(true);
  Log::Info(fmt::format("OnStageUp {0}: {1}", Object()->Name(), Health.Value()));
}

}  // namespace stk
