#pragma once
// Owns the pool of broken-wall markers: one marker per destroyed section, given back when
// the section stands again.
#include <memory>
#include <vector>

#include "actors/Pool.h"
#include "defence/IWallAlerts.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class WallHealthAllertUI;

class WallsAllersManager : public Component, public IWallAlerts {
  STK_COMPONENT(WallsAllersManager)

 public:
  static void Reflect(TypeBuilder<WallsAllersManager>& t);
  ~WallsAllersManager() override;

  static WallsAllersManager* Instance;

  WallHealthAllertUI* allertTemplate = nullptr;
  int capacity = 15;

  void Awake() override;
  void OnDestroy() override;

  void ShowOn(Wall* wall) override;
  std::vector<const Wall*> MarkedWalls() const override;
  void Back(WallHealthAllertUI* allert);
  Pool<WallHealthAllertUI>* AllertPool() const { return _pool.get(); }

 private:
  std::unique_ptr<Pool<WallHealthAllertUI>> _pool;
};

}  // namespace stk
