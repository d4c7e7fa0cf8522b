#pragma once
// The marker over a destroyed wall section: follows it, faces the way the camera looks, and
// opens the wall panel on that section when pressed.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Wall;
class WallsAllersManager;

class WallHealthAllertUI : public Component {
  STK_COMPONENT(WallHealthAllertUI)

 public:
  static void Reflect(TypeBuilder<WallHealthAllertUI>& t);

  void Init(WallsAllersManager* manager) { _manager = manager; }
  void Set(Wall* wall);
  Wall* MarkedWall() const { return _wall; }

  void OnEnable() override;
  void OnDisable() override;
  void OnColliderPointerDown() override;
  Routine C_Follow();

 private:
  void Follow();

  WallsAllersManager* _manager = nullptr;
  Wall* _wall = nullptr;
};

}  // namespace stk
