/*
 * Runs one level from loading to its end. Awake restores the saved wave countdown and end reward,
 * gathers the action points and makes this object the Instance; Start then launches the routines
 * that carry the rest. The opening cut-scene comes first, and the day cycle and the large-wave
 * countdown start once it is over. Both depend on the number of active enemies: the day stands
 * still during a wave, and a new countdown waits until the wave is gone. The countdown, the last
 * visit and the end reward are saved under keys that carry the level number.
 */
#include "gameloop/GameScript.h"

#include <algorithm>
#include <cmath>

#include "buildings/Building.h"
#include "buildings/IActionPoint.h"
#include "buildings/IBuildingPanel.h"
#include "buildings/ICitizenManager.h"
#include "buildings/IWallsManager.h"
#include "buildings/IWorker.h"
#include "core/AnalyticsHelper.h"
#include "core/MainScript.h"
#include "core/SaveData.h"
#include "core/SceneLoader.h"
#include "economy/Currency.h"
#include "economy/Economic.h"
#include "gameloop/GameStateDump.h"
#include "gameloop/ICameraRig.h"
#include "gameloop/IEnemiesManager.h"
#include "gameloop/IPointerInput.h"
#include "gameloop/IWall.h"
#include "gameloop/IWallPanel.h"
#include "gameloop/IZoomDisabler.h"
#include "gameloop/LevelMedia.h"
#include "gameloop/OfflineIncome.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/media/Light.h"
#include "platform/media/TimelinePlayer.h"
#include "platform/nav/NavSurface.h"
#include "platform/services/Random.h"
#include "platform/services/UtcClock.h"

namespace stk {

STK_REGISTER_COMPONENT(GameScript)

GameScript* GameScript::Instance = nullptr;

namespace {

// The visit is both stored and measured with this clock, so the time away compares like with like.
// The system clock stands in when the engine has no clock service.
DateTime UtcNow() {
  if (UtcClock* clock = Engine::Get().Service<UtcClock>()) return clock->Now();
  return UtcClock::SystemNow();
}

}  // namespace

// Level data binds methods by these names, for instance to a day time's OnBegin. GetRandBuilding
// is bound through its void wrapper, which drops the result.
void GameScript::Reflect(TypeBuilder<GameScript>& t) {
  t.Order(-2)
      .Field("passiveIncomeMult", &GameScript::passiveIncomeMult)
      .Field("timeToLargeWave", &GameScript::timeToLargeWave)
      .Field("largeWaveCount", &GameScript::largeWaveCount)
      .Field("skipDaysForFirstAttack", &GameScript::skipDaysForFirstAttack)
      .Field("lightChangeTime", &GameScript::lightChangeTime)
      .Field("worldLight", &GameScript::worldLight)
      .Field("dayTimes", &GameScript::dayTimes)
      .Field("rayLen", &GameScript::rayLen)
      .Field("navigationSurface", &GameScript::navigationSurface)
      .Field("GameUI", &GameScript::GameUI)
      .Field("CitizenManager", &GameScript::CitizenManager)
      .Field("EnemiesManager", &GameScript::EnemiesManager)
      .Field("WalkActionPoints", &GameScript::WalkActionPoints)
      .Field("openTimeline", &GameScript::openTimeline)
      .Field("sleepActionPointsRoots", &GameScript::sleepActionPointsRoots)
      .Field("eatActionPointsRoot", &GameScript::eatActionPointsRoot)
      .Field("weaponsActionPointsRoot", &GameScript::weaponsActionPointsRoot)
      .Method("SetLight", &GameScript::SetLight)
      .Method("GoEatAll", &GameScript::GoEatAll)
      .Method("GoSleepAll", &GameScript::GoSleepAll)
      .Method("GetRandBuilding", &GameScript::GetRandBuildingBound)
      .Method("EndGame", &GameScript::EndGame)
      .Method("UpdateNavigation", &GameScript::UpdateNavigation)
      .Method("ZoomDisablersSetActive", &GameScript::ZoomDisablersSetActive)
      .Method("ZoomDisablersUpdate", &GameScript::ZoomDisablersUpdate);
}

GameScript::~GameScript() {
  if (Instance == this) Instance = nullptr;
  IBuildingsHub::Unregister(this);
}

// ---- level pieces ----

template <class I>
I* GameScript::FindInLevel() const {
  Scene* scene = Object()->GetScene();
  if (!scene) return nullptr;
  // Roots are searched in scene order and the first match wins, so a second piece with the same
  // interface is never returned.
  for (SceneObject* root : scene->Roots()) {
    if (I* found = root->GetComponentInChildren<I>(true)) return found;
  }
  return nullptr;
}

ICitizenManager* GameScript::Citizens() {
  // Only a found manager is remembered. While the result is null, each call looks again, so a
  // manager that appears later is still picked up.
  if (!_citizens && CitizenManager) _citizens = CitizenManager->GetComponent<ICitizenManager>();
  return _citizens;
}

IEnemiesManager* GameScript::Enemies() {
  if (!_enemies && EnemiesManager) _enemies = EnemiesManager->GetComponent<IEnemiesManager>();
  return _enemies;
}

ICameraRig* GameScript::CameraRig() {
  // A rig that has registered itself is already stored here, which spares the search through the
  // level.
  if (!_cameraRig) _cameraRig = FindInLevel<ICameraRig>();
  return _cameraRig;
}

IWallsManager* GameScript::WallsManager() {
  if (!_wallsManager) _wallsManager = FindInLevel<IWallsManager>();
  return _wallsManager;
}

TimelinePlayer* GameScript::Timeline() const {
  // The pointer can outlast the object it belongs to, so the destroyed mark is asked before the
  // player is handed out.
  return openTimeline && !openTimeline->Object()->IsDestroyed() ? openTimeline : nullptr;
}

std::vector<IActionPoint*> GameScript::PointsUnder(SceneObject* root) {
  std::vector<IActionPoint*> points;
  if (root) points = root->GetComponentsInChildren<IActionPoint>(true);
  return points;
}

std::vector<IActionPoint*> GameScript::ActivePoints(const std::vector<IActionPoint*>& points) {
  std::vector<IActionPoint*> active;
  for (IActionPoint* p : points) {
    // The point lists are gathered once, in Awake, so whether a point is switched on has to be
    // asked here, at the moment of use.
    if (p && p->PointObject() && p->PointObject()->ActiveInHierarchy()) active.push_back(p);
  }
  return active;
}

// ---- lifecycle ----

void GameScript::Awake() {
  TimeToLargeWave.Init("TTLW_" + std::to_string(CurrentLevel), static_cast<float>(timeToLargeWave));
  // The countdown never starts above its interval.
  TimeToLargeWave.KeepWithin(0.0f, static_cast<float>(std::max(0, timeToLargeWave)));
  _endReward.Init(CurrentLevel);
  _sleepActionPoints.clear();
  for (SceneObject* root : sleepActionPointsRoots) {
    std::vector<IActionPoint*> under = PointsUnder(root);
    _sleepActionPoints.insert(_sleepActionPoints.end(), under.begin(), under.end());
  }
  _eatActionPoints = PointsUnder(eatActionPointsRoot);
  _weaponsActionPoints = PointsUnder(weaponsActionPointsRoot);
  // The newer loop takes over. The older one sees in OnDestroy that Instance is no longer itself
  // and leaves the newer one's registrations alone.
  if (Instance && Instance != this) {
    Log::Error("A second game loop in the level replaces the first [!!!]", this);
  }
  Instance = this;
  IBuildingsHub::Register(this);
  if (GameUI) GameUI->Init();
  if (dayTimes.empty()) Log::Error("The level has no day times [!!!]", this);
  RegisterStateDump();
}

void GameScript::Start() {
  AnalyticsHelper::LevelStart();
  UpdateNavigation();
  ConnectInput();
  StartRoutine(C_StartPlay());
  StartOfflineIncome();
  StartRoutine(C_WatchTown());
  // The end screen of a run that stopped before its reward was collected.
  if (_endReward.Owed()) StartRoutine(C_ShowOwedEnd());
}

void GameScript::StartOfflineIncome() {
  DateTime now = UtcNow();
  // On a first visit the default is the present moment, so the time away comes out as zero and
  // nothing is paid.
  LastVisited.Init("LV_" + std::to_string(CurrentLevel), OfflineIncome::FormatVisit(now));
  std::optional<DateTime> last = OfflineIncome::ParseVisit(LastVisited.Value());
  if (!last) {
    // Unreadable (a changed regional format, a hand-edited store): nothing can be measured,
    // so nothing is paid, and the visit starts afresh from now.
    Log::Error("Last visit \"" + LastVisited.Value() + "\" of level " +
                   std::to_string(CurrentLevel) + " cannot be read; no offline income [!!!]",
               this);
    LastVisited.SetValue(OfflineIncome::FormatVisit(now));
  } else {
    long long minutes = OfflineIncome::MinutesAway(*last, now);
    // Only whole minutes count: zero or a negative number pays nothing, and a very long absence is
    // cut to kMaxMinutes.
    if (minutes >= 1) {
      Log::Info("Minutes from last play: " + std::to_string(minutes));
      StartRoutine(C_PassiveIncome(std::min<long long>(minutes, OfflineIncome::kMaxMinutes)));
    }
  }
  // Started after the stored visit has been read, because this routine overwrites it with the
  // present time.
  StartRoutine(C_IncomeTime());
}

void GameScript::OnDestroy() {
  if (Instance == this) {
    Instance = nullptr;
    IBuildingsHub::Unregister(this);
    GameStateDump::Unregister();
  }
}

void GameScript::OnApplicationQuit() { AnalyticsHelper::LevelEnd(); }

// A phone may end an app in the background without a word, so the visit is stored the
// moment the level goes there: a start after such an end pays the time away from then.
// Coming back stores it again, since that time away is not paid (only a new start pays).
void GameScript::OnApplicationPause(bool /*paused*/) {
  if (!Started()) return;  // the visit is read and first stored at the start
  LastVisited.SetValue(OfflineIncome::FormatVisit(UtcNow()));
}

void GameScript::RegisterStateDump() { GameStateDump::Register(); }

void GameScript::ConnectInput() {
  IPointerInput* input = GameUI ? GameUI->PointerInput() : nullptr;
  if (!input) return;
  input->TapEvent().AddListener([this](glm::vec2 p) { OnTap(p); });
  input->MoveEvent().AddListener([this](glm::vec2 m) {
    // The rig is asked for at each gesture rather than captured once, so input may be connected
    // before a rig exists.
    if (ICameraRig* rig = CameraRig()) rig->Move(m);
  });
  input->ZoomEvent().AddListener([this](float z) {
    if (ICameraRig* rig = CameraRig()) rig->Zoom(z);
  });
}

// ---- cut-scene and day cycle ----

Routine GameScript::C_StartPlay() {
  IsPlaying = false;
  SaveData* save = SaveData::Instance;
  if (TimelinePlayer* timeline = Timeline()) {
    // The cut-scene plays once per save. When it was seen before, or there is no save data, it is
    // removed without being played.
    if (save && !save->TimelineEnd.Value()) {
      timeline->Play();
      co_await Seconds(timeline->duration);
    }
    // The tutorial waits for the cut-scene to be gone.
    if (Timeline()) Engine::Get().Destroy(timeline->Object());
    openTimeline = nullptr;
  }
  if (save) save->TimelineEnd.SetValue(true);
  // Must be set before C_Time starts, since that routine ends itself when it finds the level not
  // playing.
  IsPlaying = true;
  StartRoutine(C_Time());
  StartRoutine(C_LargeWave());
}

// A level without an enemies manager never has a wave, so the day and the countdown are not held
// up there.
bool GameScript::WaveIsOn() {
  IEnemiesManager* enemies = Enemies();
  return enemies && enemies->ActiveEnemyCount() > 0;
}

Routine GameScript::C_Time() {
  _day.Reset();
  if (dayTimes.empty()) co_return;
  // Set when a frame has passed since the day began: day times that together last no time
  // would otherwise follow one another for ever inside one frame.
  bool framePassed = false;
  bool reportedEmptyDay = false;
  while (true) {
    // Comes before the IsPlaying test, so the day time's objects and its OnBegin take effect even
    // if the cycle then stops.
    ChangeDayTime(_day.Index());
    if (!IsPlaying) co_return;
    // Fixed for the whole day time. A later SetDayTime moves the clock but not this end: with the
    // end at 120, setting the time to 130 finishes the day time at the next test.
    float nextStep = _day.StepEnd();
    while (_day.Time() < nextStep) {
      co_await NextFrame();
      framePassed = true;
      if (WaveIsOn()) {
        SceneObject* alert = GameUI ? GameUI->ZombieWarning() : nullptr;
        if (alert) alert->SetActive(true);
        // The day is held here for the whole wave. Afterwards only the last frame's time is added,
        // so a wave of 40 seconds does not shorten the day time.
        co_await Until([this] { return !WaveIsOn(); });
        if (alert) alert->SetActive(false);
      }
      _day.Advance(Time::DeltaTime());
    }
    // Only the wrap to a new day needs the check for a passed frame: within one day the table runs
    // out, so day times of no length cannot repeat.
    if (_day.NextDayTime()) {
      if (!framePassed) {
        if (!reportedEmptyDay) {
          Log::Error("The day times last no time in all; a day takes one frame [!!!]", this);
          reportedEmptyDay = true;
        }
        co_await NextFrame();
      }
      framePassed = false;
    }
  }
}

// ---- light ----

float GameScript::LightIntensity() const { return worldLight ? worldLight->intensity : 0.0f; }

void GameScript::SetLightIntensity(float value) {
  if (worldLight) worldLight->intensity = value;
}

void GameScript::SetLight(float value) {
  // A running fade is stopped first, or two routines would write the intensity in turn. The new
  // fade starts from wherever the light stands now.
  if (_lightCor.IsRunning()) StopRoutine(_lightCor);
  _lightCor = StartRoutine(C_SetLight(value));
}

Routine GameScript::C_SetLight(float targetLight) {
  float progress = 0;
  float start = LightIntensity();
  while (progress < 1) {
    co_await NextFrame();
    // A zero fade time changes the light at once.
    progress = lightChangeTime > 0 ? progress + Time::DeltaTime() / lightChangeTime : 1.0f;
    // From 1.0 to 0.2 over 2 seconds, a frame of 0.5 seconds gives progress 0.25 and intensity 1.0
    // + 0.25 * (0.2 - 1.0) = 0.8. The clamp keeps a long last frame from overshooting the target.
    SetLightIntensity(start + std::clamp(progress, 0.0f, 1.0f) * (targetLight - start));
  }
  SetLightIntensity(targetLight);
  // The loop waits at least one frame, so SetLight has stored the handle before it is cleared
  // here.
  _lightCor = RoutineHandle();
}

// ---- meals, sleep, waves ----

void GameScript::SendToPlaces(std::vector<IWorker*> citizens,
                              const std::vector<IActionPoint*>& places,
                              float (IWorker::*need)() const) {
  // The list was passed by value, so removing and sorting leave the manager's own list as it was.
  // Citizens already busy keep their task.
  std::erase_if(citizens, [](IWorker* c) { return !c || c->IsBusy() || !c->IsAlive(); });
  // The lowest need value gets the first place, and equal values keep the manager's order. With
  // values 0.7, 0.2 and 0.5 and two active places, the citizens at 0.2 and 0.5 go.
  std::stable_sort(citizens.begin(), citizens.end(),
                   [need](IWorker* a, IWorker* b) { return (a->*need)() < (b->*need)(); });
  std::vector<IActionPoint*> active = ActivePoints(places);
  // Citizens beyond the number of places are left alone and not marked busy, so they stay free for
  // other work.
  for (std::size_t i = 0; i < citizens.size() && i < active.size(); ++i) {
    citizens[i]->PutDownCarry();
    citizens[i]->SetBusy(true);
    citizens[i]->MoveToActionPoint(active[i]);
  }
}

void GameScript::GoEatAll() {
  if (ICitizenManager* manager = Citizens()) {
    SendToPlaces(manager->AllWorkers(), _eatActionPoints, &IWorker::Hunger);
  }
}

void GameScript::GoSleepAll() {
  if (ICitizenManager* manager = Citizens()) {
    SendToPlaces(manager->AllWorkers(), _sleepActionPoints, &IWorker::Sleep);
  }
}

void GameScript::ZombieWave() {
  ICitizenManager* manager = Citizens();
  if (!manager) return;
  std::vector<IWorker*> citizens = manager->AllWorkers();
  // Unlike meals and sleep, a wave also calls up busy citizens; only the dead are left out.
  std::erase_if(citizens, [](IWorker* c) { return !c || !c->IsAlive(); });
  std::vector<IActionPoint*> places = ActivePoints(_weaponsActionPoints);
  for (std::size_t i = 0; i < citizens.size(); ++i) {
    citizens[i]->SetBusy(true);
    // The weapon places are filled first. With five citizens and three active places, the first
    // three get those and the other two each draw a walk point, possibly the same one.
    citizens[i]->DefendEnemy(i < places.size() ? places[i] : GetRandWalkActionPoint());
  }
}

void GameScript::UpdateWaveUI() {
  if (!GameUI) return;
  float left = TimeToLargeWave.Value();
  GameUI->ShowWaveTime(left, timeToLargeWave);
}

Routine GameScript::C_LargeWave() {
  // The clock starts from the saved value, so a new run goes on with the countdown where the last
  // one stored it.
  _waveClock.Start(TimeToLargeWave.Value());
  while (true) {
    // Shown before the test, so the screen also gets the final value that ends the loop.
    UpdateWaveUI();
    if (TimeToLargeWave.Value() <= 0) break;
    co_await NextFrame();
    TimeToLargeWave.SetValue(_waveClock.Step(TimeToLargeWave.Value(), Time::DeltaTime()));
  }
  TimeToLargeWave.SetValue(0);
  if (IEnemiesManager* enemies = Enemies()) enemies->SpawnCount(largeWaveCount);
  UpdateWaveUI();
  // Refilled as soon as the enemies are called: a run that stops during the wave begins the next
  // one with a full countdown, 1800 by default, not with another wave. The screen was updated just
  // before and so keeps 0.
  TimeToLargeWave.SetValue(static_cast<float>(timeToLargeWave));
  co_await Until([this] { return !WaveIsOn(); });
  // The next countdown is a fresh routine, which starts the wave clock again from the refilled
  // value.
  StartRoutine(C_LargeWave());
}

IActionPoint* GameScript::GetRandWalkActionPoint() const {
  if (WalkActionPoints.empty()) return nullptr;
  // Without a random service the first entry is taken. The draw relies on Range leaving out its
  // upper bound, as an index equal to the size would lie outside the list.
  int index = 0;
  if (Random* random = Engine::Get().Service<Random>()) {
    index = random->Range(0, static_cast<int>(WalkActionPoints.size()));
  }
  SceneObject* o = WalkActionPoints[static_cast<std::size_t>(index)];
  // Null also when the chosen entry is empty or carries no action point; no other entry is tried.
  return o ? o->GetComponent<IActionPoint>() : nullptr;
}

Building* GameScript::GetRandBuilding() const {
  if (Buildings.empty()) return nullptr;
  int index = 0;
  if (Random* random = Engine::Get().Service<Random>()) {
    index = random->Range(0, static_cast<int>(Buildings.size()));
  }
  return Buildings[static_cast<std::size_t>(index)];
}

void GameScript::UpdateNavigation() {
  if (navigationSurface) navigationSurface->Build();
}

// ---- taps ----

// ---- zoom disablers ----

void GameScript::ZoomDisablersSetActive(bool active) {
  // Walks over a copy, since switching a disabler may change the registered list and that would
  // upset a loop over the list itself.
  std::vector<IZoomDisabler*> disablers = ZoomDisablers;
  for (IZoomDisabler* d : disablers) {
    if (d) d->SetActive(active);
  }
}

float GameScript::CurrentZoom() const { return LevelMedia::MainCameraZoom(); }

void GameScript::ZoomDisablersUpdate() {
  float zoom = CurrentZoom();
  std::vector<IZoomDisabler*> disablers = ZoomDisablers;
  for (IZoomDisabler* d : disablers) {
    // The limit itself still counts as on: with a ZoomValue of 10, the disabler is active at zoom
    // 10 and off at 10.5.
    if (d) d->SetActive(zoom <= d->ZoomValue());
  }
}

// ---- end of the level ----

void GameScript::EndGame(bool win) {
  if (MainScript* main = MainScript::Instance; main && main->SceneLoader) {
    main->SceneLoader->LevelEnd(win);
  }
  // Stored as owed before the screen opens, so closing the screen finds something to collect. If
  // the reward was already paid this changes nothing, yet the screen is still shown.
  _endReward.Reach(win);
  if (GameUI) GameUI->ShowEnd(win);
}

bool GameScript::CollectEndReward() {
  stk::Economic* economic = Economic::Of(MainScript::Instance);
  // Without a currency table the result is false and the reward stays owed, so a later call can
  // still pay it.
  return economic && _endReward.Collect(*economic);
}

Routine GameScript::C_ShowOwedEnd() {
  co_await NextFrame();
  // Asked again after the wait, since the reward may have been collected during that frame.
  if (_endReward.Owed() && GameUI) GameUI->ShowEnd(_endReward.OwedWin());
}

// ---- a town without citizens ----

int GameScript::LivingCitizens() {
  ICitizenManager* manager = Citizens();
  if (!manager) return 0;
  int living = 0;
  for (IWorker* c : manager->AllWorkers()) {
    if (c && c->IsAlive()) ++living;
  }
  return living;
}

Routine GameScript::C_WatchTown() {
  while (true) {
    co_await NextFrame();
    bool waveOn = WaveIsOn();
    // Citizens are counted only during a wave. Outside one the 0 is a filler and says nothing
    // about the town, so it has to be read together with waveOn.
    if (_townWatch.Step(waveOn, waveOn ? LivingCitizens() : 0)) {
      Log::Info("Every citizen of the town has died in the wave");
      OnAllCitizensDied.Invoke();
    }
  }
}

// ---- buildings' helpers ----

IBuildingPanel* GameScript::BuildingPanel() const {
  return GameUI ? GameUI->BuildingPanel() : nullptr;
}

void GameScript::StartAnimWait(BuildingStage* stage, float time) {
  if (!stage) return;
  StartRoutine(C_AnimWait(stage, time));
}

// The built flourish counts real time, like a camera flight: a stage finished while the
// tutorial holds the game's time still shows its new looks instead of the flourish frozen
// over it.
Routine GameScript::C_AnimWait(BuildingStage* stage, float time) {
  // The stage is used again after the wait without a new test, so it must live at least that long.
  co_await RealSeconds(time);
  stage->FinishAnimWait();
}

void GameScript::ShowFloatText(const std::string& text, const glm::vec3& worldPosition) {
  LevelMedia::ShowFloatText(text, worldPosition);
}

void GameScript::PlayBuildingSound(Building* building, bool start) {
  LevelMedia::PlayBuildSound(building ? building->audioController : nullptr, start);
}

// ---- income ----

Routine GameScript::C_PassiveIncome(long long minutes) {
  co_await NextFrame();
  MainScript* main = MainScript::Instance;
  stk::Economic* economic = Economic::Of(main);
  if (!economic) co_return;
  // After the one-frame wait, Pay works on the Buildings list as it stands then, not as it was
  // during Start.
  std::vector<std::string> lines =
      OfflineIncome::Pay(passiveIncomeMult, minutes, Buildings, *economic);
  // Payment does not depend on the screen: without a GameUI the income is still paid, just not
  // shown.
  if (!lines.empty() && GameUI) GameUI->ShowOfflineIncome(lines);
}

Routine GameScript::C_IncomeTime() {
  co_await NextFrame();
  while (IsActiveAndEnabled()) {
    // Renewed about every 29 seconds, so a run that ends without notice still leaves a recent
    // visit to measure from.
    LastVisited.SetValue(OfflineIncome::FormatVisit(UtcNow()));
    co_await Seconds(kIncomeRefreshPeriod);
  }
}

}  // namespace stk
