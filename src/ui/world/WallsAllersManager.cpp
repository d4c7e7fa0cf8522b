/*
 * Hands out pooled markers for walls and lists the walls that carry one. Awake publishes the
 * component both as Instance and through IWallAlerts, then builds the pool, so the other methods
 * need it to have run. ShowOn takes a marker and gives it its wall, and Back returns it to the
 * pool.
 */
#include "ui/world/WallsAllersManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "ui/world/WallHealthAllertUI.h"

namespace stk {

STK_REGISTER_COMPONENT(WallsAllersManager)

WallsAllersManager* WallsAllersManager::Instance = nullptr;

void WallsAllersManager::Reflect(TypeBuilder<WallsAllersManager>& t) {
  // Before the wall sections: a section found broken at its creation asks for a marker.
  t.Order(-1)
      .Field("allertTemplate", &WallsAllersManager::allertTemplate)
      .Field("capacity", &WallsAllersManager::capacity);
}

WallsAllersManager::~WallsAllersManager() {
  // Cleared only while it still names this object, so a manager that woke later keeps its place.
  if (Instance == this) Instance = nullptr;
  IWallAlerts::Unregister(this);
}

void WallsAllersManager::Awake() {
  Instance = this;
  IWallAlerts::Register(this);
  if (!allertTemplate) Log::Error("WallsAllersManager: allertTemplate is not set", this);
  _pool = std::make_unique<Pool<WallHealthAllertUI>>(allertTemplate, Object(), capacity);
  // The listeners are attached before Init, so a marker created there is already switched off and
  // knows this manager.
  _pool->OnCreate.AddListener([this](WallHealthAllertUI* a) {
    a->Object()->SetActive(false);
    a->Init(this);
  });
  _pool->OnTake.AddListener([](WallHealthAllertUI* a) { a->Object()->SetActive(true); });
  _pool->OnBack.AddListener([](WallHealthAllertUI* a) { a->Object()->SetActive(false); });
  _pool->Init();
}

void WallsAllersManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  IWallAlerts::Unregister(this);
}

std::vector<const Wall*> WallsAllersManager::MarkedWalls() const {
  std::vector<const Wall*> walls;
  for (WallHealthAllertUI* a : Object()->GetComponentsInChildren<WallHealthAllertUI>(false)) {
    // A marker without a wall is skipped, so the list holds no null.
    if (a->MarkedWall()) walls.push_back(a->MarkedWall());
  }
  return walls;
}

void WallsAllersManager::ShowOn(Wall* wall) {
  // Before Awake there is no pool, and the request is dropped.
  if (!_pool || !wall) return;
  if (WallHealthAllertUI* a = _pool->Take()) a->Set(wall);
}

void WallsAllersManager::Back(WallHealthAllertUI* allert) {
  if (_pool) _pool->BackToQueue(allert);
}

}  // namespace stk
