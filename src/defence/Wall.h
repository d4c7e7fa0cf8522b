#pragma once
// One section of the town's wall. Its health is stored per level and section; at 0 the
// ruined model stands in for the standing one, zombies walk through and the section carries
// one alert marker until it is repaired or the wall building is raised a stage.
#include <glm/vec3.hpp>

#include "core/SField.h"
#include "gameloop/IWall.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class BoxCollider;
class Building;

class Wall : public Component, public IWall {
  STK_COMPONENT(Wall)

 public:
  static void Reflect(TypeBuilder<Wall>& t);

  SceneObject* aliveObject = nullptr;
  SceneObject* destroyedObject = nullptr;
  SField<float> Health;

  Building* building() const;
  float MaxHealth() const;
  glm::vec3 CameraPos() const override;
  SceneObject* WallObject() const override { return Object(); }
  bool IsBroken() const { return Health.Value() == 0; }
  bool HasAllert() const { return _allert != nullptr; }
  int Index() const { return _index; }

  void Init(int level, int index);
  void Start() override;
  void OnEnable() override;
  Routine C_AfterEnable();

  void SetAllert(Component* allert) { _allert = allert; }
  void RemoveAllert();
  void TakeDamage(float damage);
  void Die();
  void AddHealth(float addHealth);
  void OnStageUp();

 private:
  void ShowModels(bool standing);
  void ShowAllert();
  void RefreshPanel();
  void RebuildNavigation();

  BoxCollider* _boxCollider = nullptr;
  Component* _allert = nullptr;
  int _index = -1;
};

}  // namespace stk
