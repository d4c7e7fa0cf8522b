#include "buildings/Building.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "audio/AudioController.h"
#include "buildings/IActionPoint.h"
#include "buildings/IBuildingPanel.h"
#include "buildings/IBuildingsHub.h"
#include "buildings/ICitizenManager.h"
#include "buildings/IWallsManager.h"
#include "buildings/IWorker.h"
#include "buildings/StageLooks.h"
#include "core/AnalyticsHelper.h"
#include "core/LevelState.h"
#include "core/MainScript.h"
#include "core/TextFormat.h"
#include "economy/Currency.h"
#include "economy/Economic.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Random.h"
#include "platform/services/UtcClock.h"

namespace stk {

STK_REGISTER_COMPONENT(Building)

namespace {

DateTime UtcNow() {
  if (UtcClock* clock = Engine::Get().Service<UtcClock>()) return clock->Now();
  return UtcClock::SystemNow();
}

std::string ObjectName(const IWorker* w) {
  SceneObject* o = w ? w->WorkerObject() : nullptr;
  return o ? o->Name() : std::string("null");
}

ICitizenManager* CitizenManagerOf() {
  IBuildingsHub* hub = IBuildingsHub::Current();
  return hub ? hub->Citizens() : nullptr;
}

}  // namespace

void Building::Reflect(TypeBuilder<Building>& t) {
  t.Field("slsName", &Building::slsName)
      .Field("titleName", &Building::titleName)
      .Field("incomeTime", &Building::incomeTime)
      .Field("canBuyObj", &Building::canBuyObj)
      .Field("incomeCurrencyType", &Building::incomeCurrencyType)
      .Field("audioController", &Building::audioController)
      .Field("activeSound", &Building::activeSound)
      .Field("Sprite", &Building::Sprite)
      .Field("SecondSprite", &Building::SecondSprite)
      .Field("Stages", &Building::Stages)
      .Field("buildAnimObjects", &Building::buildAnimObjects)
      .Field("buildingWorldUI", &Building::buildingWorldUI)
      .Field("toWorldCanvas", &Building::toWorldCanvas)
      .Field("viewCamera", &Building::viewCamera)
      .Field("entryActionPoints", &Building::entryActionPoints)
      .Method("ApplyIncome", &Building::ApplyIncomeFrom)
      .Method("SleepEnd", &Building::SleepEndFrom)
      .Method("EatEnd", &Building::EatEndFrom)
      .Method("TryStageUp", &Building::TryStageUpClick)
      .Method("CheckAvailable", &Building::CheckAvailable);
}

std::string Building::Key(const std::string& what) const {
  return std::to_string(LevelState::CurrentLevel) + "_" + slsName + "_" + what;
}

BuildingStage* Building::CurrentStage() {
  int s = Stage.Value();
  if (s < 0 || s >= static_cast<int>(Stages.size())) return nullptr;
  return &Stages[static_cast<std::size_t>(s)];
}

const BuildingStage* Building::CurrentStage() const {
  return const_cast<Building*>(this)->CurrentStage();
}

BuildingStage* Building::NextStage() {
  int s = Stage.Value() + 1;
  if (s < 0 || s >= static_cast<int>(Stages.size())) return nullptr;
  return &Stages[static_cast<std::size_t>(s)];
}

Currency* Building::IncomeCurrency() const {
  MainScript* main = MainScript::Instance;
  stk::Economic* economic = Economic::Of(main);
  return economic ? economic->Get(incomeCurrencyType) : nullptr;
}

int Building::LeftStages() const {
  return std::max(0, static_cast<int>(Stages.size()) - Stage.Value() - 1);
}

float Building::AddIncomeTotal() const {
  const BuildingStage* s = CurrentStage();
  return s ? s->AddIncomeTotal() : 0.0f;
}

int Building::MaxCitizens() const {
  const BuildingStage* s = CurrentStage();
  return s ? s->MaxCitizens() : 0;
}

int Building::MostCitizens() const {
  int most = 0;
  for (const BuildingStage& stage : Stages) {
    long long total = 0;
    for (const BuildingUpgrade& u : stage.Upgrades) {
      int levelMost = 0;
      for (const UpgradeData& d : u.LevelsData) levelMost = std::max(levelMost, d.AddCitizens);
      total += levelMost;
    }
    most = static_cast<int>(std::min<long long>(std::max<long long>(most, total), INT_MAX));
  }
  return most;
}

// ---- lifecycle ----

void Building::Awake() {
  if (IBuildingsHub* hub = IBuildingsHub::Current()) {
    hub->LevelBuildings().push_back(this);
  } else {
    Log::Error("Building " + Object()->Name() + " has no game loop to join [!!!]", this);
  }
  // Stored values are kept to what this building's stages allow: an edited save must not
  // size a loop, a sum or an index by them.
  Stage.Init(Key("stage"), 0);
  if (!Stages.empty()) Stage.KeepWithin(0, static_cast<int>(Stages.size()) - 1);
  for (std::size_t i = 0; i < Stages.size(); ++i) {
    for (std::size_t j = 0; j < Stages[i].Upgrades.size(); ++j) {
      BuildingUpgrade& upgrade = Stages[i].Upgrades[j];
      upgrade.Level.Init(Key("upgrade_" + std::to_string(i) + "_" + std::to_string(j)), 0);
      upgrade.Level.KeepWithin(0, std::max(0, upgrade.LevelsCount() - 1));
    }
  }
  StageUpTime.Init(Key("time"), DateTime::MinValue());
  if (IsUpgrading()) {
    // A construction ends at most its stage's build time from now (a clock set back, or an
    // edited save, must not hold it for years); one that ended long ago is simply done.
    const BuildingStage* next = NextStage();
    const double buildTime = next ? static_cast<double>(next->StageUpTime) : 0.0;
    StageUpTime.KeepWithin(DateTime::MinValue().AddSeconds(1), UtcNow().AddSeconds(buildTime));
  }
  CitizensCount.Init(Key("citizens"), 0);
  CitizensCount.KeepWithin(0, MaxCitizens());
  if (Stages.empty() || Stage.Value() < 0 || Stage.Value() >= static_cast<int>(Stages.size())) {
    Log::Error("Building " + Object()->Name() + " has no stage " + std::to_string(Stage.Value()) +
                   " [!!!]",
               this);
  }
  if (buildingWorldUI) buildingWorldUI->Init(this);
  // Every stage is initialised and hidden; the current one last, so that its upgrades'
  // looks are the ones left set up.
  for (std::size_t i = 0; i < Stages.size(); ++i) {
    if (static_cast<int>(i) != Stage.Value()) Stages[i].Init(this, static_cast<int>(i));
    Stages[i].Hide();
  }
  if (BuildingStage* current = CurrentStage()) {
    current->Init(this, Stage.Value());
    current->Hide();
  }
}

void Building::Start() {
  _started = true;
  // A building bought before its requirements passed (a save of an older game) stays on
  // the map: its construction can only count down there.
  if (Stage.Value() == 0 && !IsUpgrading() && !Stages.empty() &&
      !Stages[0].CheckAllRequirements()) {
    if (buildingWorldUI) buildingWorldUI->SetPlateShown(false);
    Object()->SetActive(false);
  }
  if (IsUpgrading() && NextStage()) {
    _waitCor = StartRoutine(C_WaitUpgrade());
  } else {
    if (IsUpgrading()) {
      // A construction past the last stage cannot finish: the level data lost stages.
      Log::Error("Building " + Object()->Name() + " is being raised past its last stage [!!!]",
                 this);
      StageUpTime.SetValue(DateTime::MinValue());
    }
    StageLooks::SetActive(buildAnimObjects, false);
    HideTimer();
    if (BuildingStage* current = CurrentStage()) current->Show();
  }
  // On the game loop: the building itself may have just been switched off.
  if (IBuildingsHub* hub = IBuildingsHub::Current())
    hub->RoutineHost().StartRoutine(C_AfterStart());
}

void Building::OnEnable() {
  if (canBuyObj) _costilCor = StartRoutine(C_Costil());
  _costil2Cor = StartRoutine(C_Costil2());
  // Switching the building off stopped its countdown; it goes on from the stored end time.
  if (_started && IsUpgrading() && NextStage() && !_waitCor.IsRunning()) {
    _waitCor = StartRoutine(C_WaitUpgrade());
  }
}

void Building::OnDestroy() {
  if (IBuildingsHub* hub = IBuildingsHub::Current()) std::erase(hub->LevelBuildings(), this);
}

// ---- workers ----

IActionPoint* Building::FirstActivePointAfterEntry() const {
  if (entryActionPoints.empty() || !entryActionPoints[0]) return nullptr;
  auto* entry = entryActionPoints[0]->GetComponent<IActionPoint>();
  if (!entry) return nullptr;
  for (IActionPoint* p : entry->NextPoints()) {
    if (p && p->PointObject() && p->PointObject()->ActiveInHierarchy()) return p;
  }
  return nullptr;
}

Routine Building::C_AfterStart() {
  co_await NextFrame();
  int stored = CitizensCount.Value();
  int missing = 0;
  for (int i = 0; i < stored; ++i) {
    IActionPoint* point = FirstActivePointAfterEntry();
    IWorker* citizen = AddCitizen(nullptr);
    if (!citizen) {
      // The citizen manager brought back fewer citizens than the buildings employ. Said once
      // for the first, and once more with the count: one line each would fill the disk.
      if (missing++ == 0) {
        Log::Error("no free citizen [!!!] " + Object()->Name() + " index " + std::to_string(i),
                   this);
      }
      continue;
    }
    if (!point) {
      Log::Error("point == null [!!!] " + Object()->Name() + " index " + std::to_string(i) + " | " +
                     ObjectName(citizen),
                 citizen->WorkerObject());
      // Nowhere to stand: the citizen goes back to the free ones instead of working.
      std::erase(Citizens, citizen);
      citizen->SetCurrentBuilding(nullptr);
      if (ICitizenManager* manager = CitizenManagerOf()) manager->FreeWorkers().push_back(citizen);
      citizen->FreeWalk();
      continue;
    }
    citizen->Warp(point->PointObject()->GetTransform().Position());
    IActionPoint* next = point->GetRandNextPoint(true);
    if (!next) {
      Log::Error("next point (from " + point->PointObject()->Name() + ") == null [!!!] " +
                     Object()->Name() + " index " + std::to_string(i) + " | " + ObjectName(citizen),
                 citizen->WorkerObject());
      next = point;
    }
    citizen->MoveToActionPoint(next);
  }
  if (missing > 1) {
    Log::Error("no free citizen [!!!] " + Object()->Name() + " for " + std::to_string(missing) +
                   " of " + std::to_string(stored) + " stored workers",
               this);
  }
  // A skipped worker keeps its place in the stored count: its citizen may be back on a later
  // start, and the count is what that start's offline income pays for.
}

IActionPoint* Building::GetRandEntryPoint() const {
  if (entryActionPoints.empty()) return nullptr;
  std::size_t index = 0;
  if (entryActionPoints.size() > 1) {
    if (Random* random = Engine::Get().Service<Random>()) {
      index =
          static_cast<std::size_t>(random->Range(0, static_cast<int>(entryActionPoints.size())));
    }
  }
  SceneObject* o = entryActionPoints[index];
  return o ? o->GetComponent<IActionPoint>() : nullptr;
}

IWorker* Building::TryAddCitizen(IWorker* addingCitizen) {
  ICitizenManager* manager = CitizenManagerOf();
  if (!manager || manager->FreeWorkers().empty()) return nullptr;
  IWorker* citizen = AddCitizen(addingCitizen);
  if (!citizen) return nullptr;
  CitizensCount.SetValue(CitizensCount.Value() + 1);
  // One hired during a wave fights on; it comes to work when the wave is over. One on its
  // way to a meal or a bed keeps the errand, whose end sends it to work.
  if (!citizen->IsDefending() && !citizen->IsBusy())
    citizen->MoveToActionPoint(GetRandEntryPoint());
  return citizen;
}

IWorker* Building::AddCitizen(IWorker* addingCitizen) {
  IWorker* citizen = addingCitizen;
  if (citizen && !citizen->IsAlive()) return nullptr;  // the dying work for nobody
  if (!citizen) {
    ICitizenManager* manager = CitizenManagerOf();
    citizen = manager ? manager->TakeCitizen() : nullptr;
  } else if (ICitizenManager* manager = CitizenManagerOf()) {
    // A named citizen stops being free; it must not be handed out twice.
    std::erase(manager->FreeWorkers(), citizen);
  }
  if (!citizen) return nullptr;
  Citizens.push_back(citizen);
  citizen->SetCurrentBuilding(this);
  return citizen;
}

IWorker* Building::RemoveCitizen(IWorker* removingCitizen) {
  if (Citizens.empty() && !removingCitizen) return nullptr;
  IWorker* citizen = removingCitizen;
  if (!citizen) {
    citizen = Citizens.front();
    Citizens.pop_front();
  } else {
    auto it = std::find(Citizens.begin(), Citizens.end(), citizen);
    if (it != Citizens.end()) {
      // A named worker (a dying one) leaves the queue here, so later dequeues never see it.
      Citizens.erase(it);
    } else if (citizen->GetCurrentBuilding() != this) {
      return nullptr;  // not one of ours: nothing to release
    }
  }
  citizen->SetCurrentBuilding(nullptr);
  CitizensCount.SetValue(std::max(0, CitizensCount.Value() - 1));
  if (citizen->Health() <= 0) return citizen;
  if (ICitizenManager* manager = CitizenManagerOf()) manager->FreeWorkers().push_back(citizen);
  citizen->FreeWalk();
  return citizen;
}

// ---- construction ----

bool Building::TryStageUp() {
  if (IsUpgrading() || LeftStages() == 0) return false;
  // A building that is not on the map yet cannot be bought: its countdown could not run.
  if (!Object()->ActiveInHierarchy()) return false;
  BuildingStage* next = NextStage();
  if (!next || !next->Price.Check(true)) return false;
  while (!Citizens.empty()) {
    IWorker* worker = Citizens.front();
    Citizens.pop_front();
    RemoveCitizen(worker);
  }
  next->Price.Spend();
  StageUpTime.SetValue(UtcNow().AddSeconds(static_cast<double>(next->StageUpTime)));
  _waitCor = StartRoutine(C_WaitUpgrade());
  return true;
}

Routine Building::C_WaitUpgrade() {
  BuildingStage* next = NextStage();
  if (!next) co_return;
  const double duration = static_cast<double>(next->StageUpTime);
  PlayBuildSound(true);
  StageLooks::SetActive(buildAnimObjects, true);
  double left = StageUpTime.Value().SecondsSince(UtcNow());
  std::uint64_t remaining = left > 0 ? static_cast<std::uint64_t>(std::floor(left)) : 0;
  SetTimerTime(remaining);
  SetTimerFill(0.0f);
  if (BuildingStage* current = CurrentStage()) current->Hide();
  next->Upgrading();
  while (remaining > 0) {
    float elapsed = 0;
    while (elapsed < 1.0f) {
      float fill =
          duration > 0
              ? static_cast<float>(1.0 - (static_cast<double>(remaining) - elapsed) / duration)
              : 1.0f;
      SetTimerFill(fill);
      co_await NextFrame();
      elapsed += Time::DeltaTime();
    }
    --remaining;
    SetTimerTime(remaining);
  }
  StageUpTime.SetValue(DateTime::MinValue());
  StageLooks::SetActive(buildAnimObjects, false);
  HideTimer();
  StageUp();
  PlayBuildSound(false);
}

void Building::StageUp() {
  Stage.SetValue(Stage.Value() + 1);
  std::string skinType = titleName;
  std::replace(skinType.begin(), skinType.end(), ' ', '_');
  AnalyticsHelper::SkinUnlock(skinType, "Stage_" + std::to_string(Stage.Value()));
  if (BuildingStage* current = CurrentStage()) current->StageUpEffect();
  if (buildingWorldUI) buildingWorldUI->UpdateInfo(this);
  IBuildingsHub* game = IBuildingsHub::Current();
  if (!game) return;
  // The walls stand again before the mesh is rebuilt, so that the rebuilt mesh has every
  // former breach closed.
  if (IWallsManager* walls = game->WallsManager(); walls && walls->WallsBuilding() == this) {
    walls->OnStageUp();
  }
  game->UpdateNavigation();
  if (ICitizenManager* manager = game->Citizens()) manager->OnAgentsSlotsChange();
  if (IBuildingPanel* panel = game->BuildingPanel(); panel && panel->CurrentBuilding() == this) {
    panel->UpdateAfterStageUp();
  }
  // A copy: a building shown here may not change the list, but a listener could.
  std::vector<Building*> buildings = game->LevelBuildings();
  for (Building* b : buildings) {
    if (b && !b->Object()->ActiveSelf()) b->CheckAvailable();
  }
}

void Building::CheckAvailable() {
  if (Stages.empty()) return;
  const BuildingStage* current = CurrentStage();
  if (!current || !current->CheckAllRequirements()) return;
  IBuildingsHub* game = IBuildingsHub::Current();
  IBuildingPanel* panel = game ? game->BuildingPanel() : nullptr;
  bool panelOpen = panel && panel->IsOpen();
  if (buildingWorldUI && !panelOpen) buildingWorldUI->SetPlateShown(true);
  Object()->SetActive(true);
}

// ---- markers ----

bool Building::CanBuyFirstStage() const {
  return Stages.size() > 1 && Stages[1].Price.Check(false);
}

bool Building::IsReadyForStageUp() const {
  const BuildingStage* current = CurrentStage();
  return current && current->CheckAllRequirements() && current->AllUpgradesMaxed();
}

Routine Building::C_Costil() {
  while (Stage.Value() == 0 && !IsUpgrading()) {
    if (canBuyObj) canBuyObj->SetActive(CanBuyFirstStage());
    co_await Seconds(kCanBuyPeriod);
  }
}

Routine Building::C_Costil2() {
  co_await NextFrame();
  while (true) {
    if (LeftStages() == 0) {
      SetDoneIndicator(false);
      co_return;
    }
    SetDoneIndicator(IsReadyForStageUp());
    co_await Seconds(kReadyPeriod);
  }
}

void Building::SetDoneIndicator(bool shown) {
  if (buildingWorldUI) StageLooks::SetActive(buildingWorldUI->DoneIndicator(), shown);
}

// ---- income ----

void Building::ApplyIncome(IWorker* citizen) {
  if (!citizen || citizen->IsBusy()) return;
  Currency* currency = IncomeCurrency();
  if (!currency) return;
  float amount = AddIncomeTotal();
  currency->SetValue(currency->Value() + amount);
  if (IBuildingsHub* game = IBuildingsHub::Current()) {
    SceneObject* o = citizen->WorkerObject();
    game->ShowFloatText("+" + currency->GetString(amount),
                        o ? o->GetTransform().Position() : GetTransform().Position());
  }
}

void Building::SleepEnd(IWorker* citizen) {
  if (citizen) citizen->SleepEnd();
}

void Building::EatEnd(IWorker* citizen) {
  if (citizen) citizen->EatEnd();
}

void Building::ApplyIncomeFrom(Component* citizen) { ApplyIncome(dynamic_cast<IWorker*>(citizen)); }
void Building::SleepEndFrom(Component* citizen) { SleepEnd(dynamic_cast<IWorker*>(citizen)); }
void Building::EatEndFrom(Component* citizen) { EatEnd(dynamic_cast<IWorker*>(citizen)); }

// ---- indicator and sound ----

void Building::SetTimerTime(std::uint64_t seconds) {
  if (buildingWorldUI) buildingWorldUI->SetTimerTime(seconds);
}

void Building::SetTimerFill(float fill) {
  if (buildingWorldUI) buildingWorldUI->SetTimerFill(fill);
}

void Building::HideTimer() {
  if (buildingWorldUI) buildingWorldUI->HideTimer();
}

void Building::PlayBuildSound(bool start) {
  if (IBuildingsHub* hub = IBuildingsHub::Current()) hub->PlayBuildingSound(this, start);
}

}  // namespace stk
