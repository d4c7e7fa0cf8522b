#pragma once
// A building of the level: raised through its stages by timed constructions that survive
// restarts, employing workers who pay its income on each work visit.
#include <deque>
#include <string>
#include <vector>

#include "buildings/BuildingStage.h"
#include "buildings/IBuildingPlate.h"
#include "buildings/IWorldMarker.h"
#include "core/SField.h"
#include "economy/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/media/AudioClip.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/DateTime.h"
#include "platform/ui/SpriteCodec.h"

namespace stk {

struct Currency;
class AudioController;
class Camera;
class IActionPoint;
class IWorker;

class Building : public Component {
  STK_COMPONENT(Building)

 public:
  static constexpr float kCanBuyPeriod = 2.0f;
  static constexpr float kReadyPeriod = 1.0f;

  static void Reflect(TypeBuilder<Building>& t);

  std::string slsName = "b-1";
  std::string titleName = "Building";
  int incomeTime = 1;
  SceneObject* canBuyObj = nullptr;  // may be absent
  CurrencyType incomeCurrencyType = CurrencyType::Food;
  AudioController* audioController = nullptr;
  AudioClip activeSound;
  stk::Sprite Sprite = kNoSprite;
  stk::Sprite SecondSprite = kNoSprite;
  std::vector<BuildingStage> Stages;
  std::vector<SceneObject*> buildAnimObjects;
  IBuildingPlate* buildingWorldUI = nullptr;
  IWorldMarker* toWorldCanvas = nullptr;  // may be absent
  Camera* viewCamera = nullptr;
  std::vector<SceneObject*> entryActionPoints;

  SField<int> Stage{0};
  SField<DateTime> StageUpTime{DateTime::MinValue()};
  SField<int> CitizensCount{0};
  std::deque<IWorker*> Citizens;

  int IncomeTime() const { return incomeTime; }
  const std::string& TitleName() const { return titleName; }
  const AudioClip& ActiveSound() const { return activeSound; }
  const std::string& SLSName() const { return slsName; }
  Camera* ViewCamera() const { return viewCamera; }
  IWorldMarker* GetToWorldCanvas() const { return toWorldCanvas; }
  // Null only when the stored stage lies outside the level data (reported at creation).
  BuildingStage* CurrentStage();
  const BuildingStage* CurrentStage() const;
  BuildingStage* NextStage();
  Currency* IncomeCurrency() const;
  bool IsUpgrading() const { return StageUpTime.Value() != DateTime::MinValue(); }
  // Whether the construction countdown runs (it runs only while the building is on the map).
  bool IsCountingDown() const { return _waitCor.IsRunning(); }
  int LeftStages() const;
  // Income of one worker's visit at the current stage.
  float AddIncomeTotal() const;
  int MaxCitizens() const;
  // The most workers any of its stages can have, with every upgrade at its last level.
  int MostCitizens() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  Routine C_AfterStart();
  Routine C_Costil();
  Routine C_Costil2();
  Routine C_WaitUpgrade();

  void CheckAvailable();
  IActionPoint* GetRandEntryPoint() const;
  IWorker* TryAddCitizen(IWorker* addingCitizen);
  IWorker* AddCitizen(IWorker* addingCitizen);
  IWorker* RemoveCitizen(IWorker* removingCitizen);
  bool TryStageUp();
  void StageUp();
  void ApplyIncome(IWorker* citizen);
  void SleepEnd(IWorker* citizen);
  void EatEnd(IWorker* citizen);

  // Scene events pass the citizen as a component.
  void ApplyIncomeFrom(Component* citizen);
  void SleepEndFrom(Component* citizen);
  void EatEndFrom(Component* citizen);
  bool TryStageUpClick() { return TryStageUp(); }

  // Whether the readiness marker should show (requirements of the current stage passed,
  // every upgrade of it at its last level).
  bool IsReadyForStageUp() const;
  // Whether the purchase marker should show.
  bool CanBuyFirstStage() const;

 private:
  std::string Key(const std::string& what) const;
  IActionPoint* FirstActivePointAfterEntry() const;
  void PlayBuildSound(bool start);
  void SetTimerTime(std::uint64_t seconds);
  void SetTimerFill(float fill);
  void HideTimer();
  void SetDoneIndicator(bool shown);

  RoutineHandle _waitCor;
  bool _started = false;
  RoutineHandle _costilCor;
  RoutineHandle _costil2Cor;
};

}  // namespace stk
