/*
 * Implements the interfaces with plain fields: a test sets some to steer the code under test and
 * reads others to see what it was asked to do. Scene text places the fakes and fills the reflected
 * fields, while the rest are reached from test code. Where the order between pieces matters, fakes
 * add a word to one shared journal, so calls to different objects can be compared in sequence.
 */
#pragma once
// Stand-ins for the level pieces a building and the game loop talk to (citizens, their
// manager, action points, the camera rig, panels, zoom disablers, zombies), recording what
// was asked of them. Each test program registers them once (LevelFakes.cpp).
#include <string>
#include <vector>

#include "buildings/Building.h"
#include "buildings/IActionPoint.h"
#include "buildings/IBuildingPanel.h"
#include "buildings/ICitizenManager.h"
#include "buildings/IWallsManager.h"
#include "buildings/IWorker.h"
#include "gameloop/GameScript.h"
#include "gameloop/ICameraRig.h"
#include "gameloop/IEnemiesManager.h"
#include "gameloop/IZoomDisabler.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk::test {

// What happened, in order, across all fakes of a test.
inline std::vector<std::string>& Journal() {
  // One list for the whole program, since the function is inline. It outlives each test, so a
  // fixture has to clear it between tests.
  static std::vector<std::string> j;
  return j;
}

class FakeWorker : public Component, public IWorker {
  STK_COMPONENT(FakeWorker)
 public:
  // Scene text can set just these four; the pointers and records below start from their defaults.
  static void Reflect(TypeBuilder<FakeWorker>& t) {
    t.Field("hunger", &FakeWorker::hunger)
        .Field("sleep", &FakeWorker::sleep)
        .Field("health", &FakeWorker::health)
        .Field("busy", &FakeWorker::busy);
  }
  // A worker starts alive. Setting health to 0 is enough to make it dead, as IsAlive reads this
  // field.
  float hunger = 0, sleep = 0, health = 100;
  bool busy = false;
  Building* building = nullptr;
  IActionPoint* movedTo = nullptr;
  IActionPoint* defendAt = nullptr;
  // All three components start at -1000, a place far from the small test level, so a test can tell
  // that no warp was asked for.
  glm::vec3 warpedTo{-1000};
  int freeWalks = 0;
  bool putDown = false;

  SceneObject* WorkerObject() const override { return Object(); }
  Building* GetCurrentBuilding() const override { return building; }
  void SetCurrentBuilding(Building* b) override { building = b; }
  bool IsBusy() const override { return busy; }
  void SetBusy(bool b) override { busy = b; }
  float Health() const override { return health; }
  bool IsAlive() const override { return health > 0; }
  float Hunger() const override { return hunger; }
  float Sleep() const override { return sleep; }
  // Records the latest target and moves nothing; a test that needs the worker to arrive has to
  // bring that about itself. Warp likewise leaves the object's position alone.
  void MoveToActionPoint(IActionPoint* p) override { movedTo = p; }
  void Warp(const glm::vec3& p) override { warpedTo = p; }
  void FreeWalk() override { ++freeWalks; }
  void PutDownCarry() override { putDown = true; }
  void EatEnd() override {}
  void SleepEnd() override {}
  void DefendEnemy(IActionPoint* p) override { defendAt = p; }
};

// Every FakeWorker under its object is a citizen; all start free.
class FakeCitizenManager : public Component, public ICitizenManager {
  STK_COMPONENT(FakeCitizenManager)
 public:
  static void Reflect(TypeBuilder<FakeCitizenManager>&) {}
  // Borrowed pointers to the workers' components. Taking a citizen shortens free but leaves all as
  // it was.
  std::vector<IWorker*> free, all;
  int slotChanges = 0;

  void Awake() override {
    for (FakeWorker* w : Object()->GetComponentsInChildren<FakeWorker>(true)) {
      all.push_back(w);
      free.push_back(w);
    }
  }
  // Hands out the list itself, so a caller can give a worker back by adding to it. AllWorkers
  // returns a copy, where such a change would be lost.
  std::vector<IWorker*>& FreeWorkers() override { return free; }
  std::vector<IWorker*> AllWorkers() const override { return all; }
  // Takes from the front, so workers leave in the order Awake found them. With three free, the
  // fourth call gives null. It does not count as a slot change.
  IWorker* TakeCitizen() override {
    if (free.empty()) return nullptr;
    IWorker* w = free.front();
    free.erase(free.begin());
    return w;
  }
  void OnAgentsSlotsChange() override {
    ++slotChanges;
    Journal().push_back("slots");
  }
};

class FakePoint : public Component, public IActionPoint {
  STK_COMPONENT(FakePoint)
 public:
  static void Reflect(TypeBuilder<FakePoint>& t) { t.Field("next", &FakePoint::next); }
  std::vector<SceneObject*> next;

  SceneObject* PointObject() const override { return Object(); }
  // Every entry in next must name an object, because each one is dereferenced.
  std::vector<IActionPoint*> NextPoints() const override {
    std::vector<IActionPoint*> out;
    for (SceneObject* o : next) out.push_back(o->GetComponent<FakePoint>());
    return out;
  }
  // Gives the first match rather than a random one, so that tests can foretell the path. With next
  // holding Work0 and Work1, the answer is Work0 until it is inactive and withoutInactive is set,
  // then Work1. Null means that nothing fits.
  IActionPoint* GetRandNextPoint(bool withoutInactive) const override {
    for (SceneObject* o : next) {
      if (!withoutInactive || o->ActiveInHierarchy()) return o->GetComponent<FakePoint>();
    }
    return nullptr;
  }
};

class FakeRig : public Component, public ICameraRig {
  STK_COMPONENT(FakeRig)
 public:
  static void Reflect(TypeBuilder<FakeRig>&) {}
  bool locked = false;
  Camera* view = nullptr;
  int views = 0;
  bool IsLocked() const override { return locked; }
  // Counts each call, even one with the same camera, and ignores the second argument.
  void SetView(Camera* v, bool) override {
    view = v;
    ++views;
  }
  void Move(glm::vec2) override {}
  void Zoom(float) override {}
};

class FakeBuildingPanel : public Component, public IBuildingPanel {
  STK_COMPONENT(FakeBuildingPanel)
 public:
  static void Reflect(TypeBuilder<FakeBuildingPanel>&) {}
  Building* shown = nullptr;
  int inits = 0, afterStageUps = 0;
  // Closing is done by switching the object off. IsOpen reads that same flag, so hiding the object
  // from elsewhere also counts as closed.
  void Init() override {
    ++inits;
    Object()->SetActive(false);
  }
  bool IsOpen() const override { return Object()->ActiveSelf(); }
  // The building is kept after the panel closes, so CurrentBuilding still gives the last one
  // shown.
  void Show(Building* b) override {
    shown = b;
    Object()->SetActive(true);
  }
  Building* CurrentBuilding() const override { return shown; }
  void UpdateAfterStageUp() override {
    ++afterStageUps;
    Journal().push_back("panel");
  }
};

class FakeZoomDisabler : public Component, public IZoomDisabler {
  STK_COMPONENT(FakeZoomDisabler)
 public:
  static void Reflect(TypeBuilder<FakeZoomDisabler>& t) {
    t.Field("zoomValue", &FakeZoomDisabler::zoomValue);
  }
  float zoomValue = 10;
  int calls = 0;
  bool active = false;
  // GameScript::Instance must be set by the time this wakes, so a scene with this fake needs a
  // GameScript.
  void Awake() override { GameScript::Instance->ZoomDisablers.push_back(this); }
  float ZoomValue() const override { return zoomValue; }
  // Counts calls that change nothing too, which lets a test notice repeated switching.
  void SetActive(bool a) override {
    active = a;
    ++calls;
  }
};

class FakeEnemies : public Component, public IEnemiesManager {
  STK_COMPONENT(FakeEnemies)
 public:
  static void Reflect(TypeBuilder<FakeEnemies>&) {}
  int active = 0;
  std::vector<int> spawns;
  int ActiveEnemyCount() const override { return active; }
  // Notes the requested count and creates nothing; active stays as the test set it.
  void SpawnCount(int count) override { spawns.push_back(count); }
};

class FakeWalls : public Component, public IWallsManager {
  STK_COMPONENT(FakeWalls)
 public:
  static void Reflect(TypeBuilder<FakeWalls>&) {}
  int stageUps = 0;
  // The walls' Building is expected on the same object as this fake.
  Building* WallsBuilding() const override { return Object()->GetComponent<Building>(); }
  void OnStageUp() override {
    ++stageUps;
    Journal().push_back("walls");
  }
};

// Notes in the journal when its object becomes active.
class ShownProbe : public Component {
  STK_COMPONENT(ShownProbe)
 public:
  static void Reflect(TypeBuilder<ShownProbe>&) {}
  // The object's name is part of the entry, as in "shown Mill", so its appearance can be placed
  // among the other fakes' entries.
  void OnEnable() override { Journal().push_back("shown " + Object()->Name()); }
};

}  // namespace stk::test
