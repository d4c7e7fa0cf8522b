#pragma once
// The hub of one level: its buildings, light, meals and sleep, the opening cut-scene, and
// the pieces it owns: the day cycle (DayCycle), the wave clock (WaveClock), tap routing
// (TapRouter) and the income for time away (OfflineIncome).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "buildings/IBuildingsHub.h"
#include "core/LevelState.h"
#include "core/SField.h"
#include "gameloop/DayCycle.h"
#include "gameloop/EndReward.h"
#include "gameloop/GameDayTime.h"
#include "gameloop/ILevelScreen.h"
#include "gameloop/TapRouter.h"
#include "gameloop/TownWatch.h"
#include "gameloop/WaveClock.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Building;
struct BuildingStage;
class IActionPoint;
class ICameraRig;
class ICitizenManager;
class IEnemiesManager;
class IWall;
class IWallsManager;
class IWorker;
class IZoomDisabler;
class Light;
class NavSurface;
class TimelinePlayer;

class GameScript : public Component, public IBuildingsHub {
  STK_COMPONENT(GameScript)

 public:
  static constexpr float kIncomeRefreshPeriod = 29.0f;

  static void Reflect(TypeBuilder<GameScript>& t);
  ~GameScript() override;

  // The level being played; the scene loader sets it before the level loads.
  static inline int& CurrentLevel = LevelState::CurrentLevel;
  static GameScript* Instance;

  float passiveIncomeMult = 0.5f;
  int timeToLargeWave = 1800;
  int largeWaveCount = 10;
  int skipDaysForFirstAttack = 1;
  float lightChangeTime = 2;
  Light* worldLight = nullptr;
  std::vector<GameDayTime> dayTimes;
  float rayLen = 1000;
  NavSurface* navigationSurface = nullptr;  // may be absent
  ILevelScreen* GameUI = nullptr;
  SceneObject* CitizenManager = nullptr;
  SceneObject* EnemiesManager = nullptr;
  std::vector<SceneObject*> WalkActionPoints;
  TimelinePlayer* openTimeline = nullptr;  // may be absent
  std::vector<SceneObject*> sleepActionPointsRoots;
  SceneObject* eatActionPointsRoot = nullptr;
  SceneObject* weaponsActionPointsRoot = nullptr;

  SField<float> TimeToLargeWave;
  SField<std::string> LastVisited;
  bool IsPlaying = false;

  std::vector<Building*> Buildings;
  std::vector<IZoomDisabler*> ZoomDisablers;

  float DayTime() const { return _day.Time(); }
  void SetDayTime(float t) { _day.SetTime(t); }
  int Days() const { return _day.Days(); }
  void SetDays(int d) { _day.SetDays(d); }
  int DayIndex() const { return _day.Index(); }
  int SkipDaysForFirstAttack() const { return skipDaysForFirstAttack; }
  bool CanTap() const { return _taps.CanTap(); }
  // The cut-scene, or null once it has been destroyed.
  TimelinePlayer* Timeline() const;
  ILevelScreen* GetGameUI() const { return GameUI; }
  const std::vector<IActionPoint*>& SleepActionPoints() const { return _sleepActionPoints; }
  const std::vector<IActionPoint*>& EatActionPoints() const { return _eatActionPoints; }
  const std::vector<IActionPoint*>& WeaponsActionPoints() const { return _weaponsActionPoints; }

  // Level pieces reached through their faces (see the I* headers). A piece registers itself
  // at creation; otherwise the level's objects are searched once.
  ICitizenManager* Citizens() override;
  IEnemiesManager* Enemies();
  ICameraRig* CameraRig();
  IWallsManager* WallsManager() override;
  void RegisterCameraRig(ICameraRig* rig) { _cameraRig = rig; }
  void RegisterWallsManager(IWallsManager* walls) { _wallsManager = walls; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;

  Routine C_StartPlay();
  Routine C_Time();
  Routine C_SetLight(float targetLight);
  Routine C_LargeWave();
  Routine C_PassiveIncome(long long minutes);
  Routine C_IncomeTime();
  Routine C_AnimWait(BuildingStage* stage, float time);
  Routine C_WatchTown();
  Routine C_ShowOwedEnd();

  void ChangeDayTime(int index) { _day.Show(index); }
  void SetLight(float value);
  float LightIntensity() const;
  void GoEatAll();
  void GoSleepAll();
  void ZombieWave();
  IActionPoint* GetRandWalkActionPoint() const;
  Building* GetRandBuilding() const;
  void GetRandBuildingBound() { GetRandBuilding(); }
  void UpdateNavigation() override;
  void OnTap(glm::vec2 pointerPos) { _taps.OnTap(pointerPos); }
  // The pick after the ray: the building or wall hit by a ray, if any.
  void PickAlongRay(const glm::vec3& origin, const glm::vec3& direction) {
    _taps.PickAlongRay(origin, direction);
  }
  void ClickOnBuilding(Building* building) { _taps.ClickOnBuilding(building); }
  void ClickOnWall(IWall* wall) { _taps.ClickOnWall(wall); }
  void ZoomDisablersSetActive(bool active);
  void ZoomDisablersUpdate();
  void EndGame(bool win);
  // The reward of the level's end (owed, paid), kept in the save.
  const EndReward& LevelEndReward() const { return _endReward; }
  // Pays the owed end reward, once; false when nothing was owed.
  bool CollectEndReward();
  // Raised on the frame a wave leaves the town without a living citizen.
  Event<> OnAllCitizensDied;
  int LivingCitizens();

  // Ran by a stage once its end animations have played (on this component, so that it
  // survives the building being switched off).
  void StartAnimWait(BuildingStage* stage, float time) override;
  // "+12" over a paying worker.
  void ShowFloatText(const std::string& text, const glm::vec3& worldPosition) override;
  void PlayBuildingSound(Building* building, bool start) override;
  // IBuildingsHub
  std::vector<Building*>& LevelBuildings() override { return Buildings; }
  IBuildingPanel* BuildingPanel() const override;
  Component& RoutineHost() override { return *this; }

  // The offline part of the start; separate so that a start with a stored visit can be
  // checked on its own.
  void StartOfflineIncome();

 private:
  template <class I>
  I* FindInLevel() const;
  static std::vector<IActionPoint*> PointsUnder(SceneObject* root);
  static std::vector<IActionPoint*> ActivePoints(const std::vector<IActionPoint*>& points);
  void SendToPlaces(std::vector<IWorker*> citizens, const std::vector<IActionPoint*>& places,
                    float (IWorker::*need)() const);
  void ConnectInput();
  void UpdateWaveUI();
  bool WaveIsOn();
  void SetLightIntensity(float value);
  float CurrentZoom() const;
  void RegisterStateDump();

  RoutineHandle _lightCor;
  DayCycle _day{dayTimes};
  WaveClock _waveClock;
  EndReward _endReward;
  TownWatch _townWatch;
  TapRouter _taps{*this};
  std::vector<IActionPoint*> _sleepActionPoints;
  std::vector<IActionPoint*> _eatActionPoints;
  std::vector<IActionPoint*> _weaponsActionPoints;
  ICitizenManager* _citizens = nullptr;
  IEnemiesManager* _enemies = nullptr;
  ICameraRig* _cameraRig = nullptr;
  IWallsManager* _wallsManager = nullptr;
};

}  // namespace stk
