/*
 * Runs a panel that shows one building at a time, with a buy section while its stage is 0 and an
 * upgrade section afterwards. Init has to come first: it gathers the worker icons and upgrade
 * lines, which later grow by copying and are reused from building to building. Show stores the
 * building, fills the sections from it and activates the object, which starts a routine that
 * refreshes counts and prices once a second. Clicks go back to the building for the decision and
 * then refresh what they changed, and Close hides the panel and brings the building markers back.
 */
#include "ui/screen/BuildingUI.h"

#include <cmath>

#include "buildings/Building.h"
#include "buildings/ICitizenManager.h"
#include "camera/CameraMover.h"
#include "core/TextFormat.h"
#include "economy/Currency.h"
#include "gameloop/GameScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Instantiate.h"
#include "platform/services/UtcClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "population/CitizenManager.h"
#include "ui/screen/AgentIconUI.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/PanelFeedback.h"
#include "ui/screen/RequirementsUI.h"
#include "ui/screen/UpgradeLineUI.h"
#include "ui/screen/WallUI.h"
#include "ui/screen/WorkerButtons.h"
#include "ui/world/DurationText.h"
#include "ui/world/ToWorldCanvas.h"

namespace stk {

STK_REGISTER_COMPONENT(BuildingUI)

using F = PanelFeedback;

namespace {

// A clock registered as an engine service takes precedence; the system time is the fallback when
// there is none.
DateTime UtcNow() {
  if (UtcClock* clock = Engine::Get().Service<UtcClock>()) return clock->Now();
  return UtcClock::SystemNow();
}

}  // namespace

void BuildingUI::Reflect(TypeBuilder<BuildingUI>& t) {
  t.Field("buyPanel", &BuildingUI::buyPanel)
      .Field("upgradePanel", &BuildingUI::upgradePanel)
      .Field("buildCostSeparator", &BuildingUI::buildCostSeparator)
      .Field("buyPrice", &BuildingUI::buyPrice)
      .Field("buyBtn", &BuildingUI::buyBtn)
      .Field("buyIcon", &BuildingUI::buyIcon)
      .Field("buyBuildingNameTextField", &BuildingUI::buyBuildingNameTextField)
      .Field("buyTimeTextField", &BuildingUI::buyTimeTextField)
      .Field("closeBtn", &BuildingUI::closeBtn)
      .Field("requirementsUI", &BuildingUI::requirementsUI)
      .Field("citizenManagerRoot", &BuildingUI::citizenManagerRoot)
      .Field("AddCitizenBtn", &BuildingUI::AddCitizenBtn)
      .Field("RemoveCitizenBtn", &BuildingUI::RemoveCitizenBtn)
      .Field("countTextField", &BuildingUI::countTextField)
      .Field("buildingNameTextField", &BuildingUI::buildingNameTextField)
      .Field("nameFormat", &BuildingUI::nameFormat)
      .Field("stageUpBtn", &BuildingUI::stageUpBtn)
      .Field("openStageUpPanelBtn", &BuildingUI::openStageUpPanelBtn)
      .Field("stageUpPanel", &BuildingUI::stageUpPanel)
      .Field("stageUpCostSeparator", &BuildingUI::stageUpCostSeparator)
      .Field("stageUpPriceTextField", &BuildingUI::stageUpPriceTextField)
      .Field("stageUpBtnText", &BuildingUI::stageUpBtnText)
      .Field("stageUpText", &BuildingUI::stageUpText)
      .Field("upgradesFirstText", &BuildingUI::upgradesFirstText)
      .Field("stageUpLevelTextField", &BuildingUI::stageUpLevelTextField)
      .Field("stageUpTimeTextField", &BuildingUI::stageUpTimeTextField)
      .Field("stageIcon", &BuildingUI::stageIcon)
      .Field("iconsGrid", &BuildingUI::iconsGrid)
      .Field("upgradeLinesRoot", &BuildingUI::upgradeLinesRoot)
      .Field("stageUpFill", &BuildingUI::stageUpFill)
      .Field("IncomeRoot", &BuildingUI::IncomeRoot)
      .Field("IncomeTime", &BuildingUI::IncomeTime)
      .Field("IncomeText", &BuildingUI::IncomeText)
      .Field("MinuteIncomeText", &BuildingUI::MinuteIncomeText)
      .Field("IncomeImage", &BuildingUI::IncomeImage)
      .Field("incomeTimeFormat", &BuildingUI::incomeTimeFormat)
      .Field("incomeFormat", &BuildingUI::incomeFormat)
      .Field("minuteIncomeFormat", &BuildingUI::minuteIncomeFormat)
      .Field("constructionRoot", &BuildingUI::constructionRoot)
      .Field("constructionText", &BuildingUI::constructionText)
      .Field("constructionFormat", &BuildingUI::constructionFormat)
      .Method("Close", &BuildingUI::Close)
      .Method("StageUpClick", &BuildingUI::StageUpClick)
      .Method("AddCitizenClick", &BuildingUI::AddCitizenClick)
      .Method("RemoveAgentClick", &BuildingUI::RemoveAgentClick)
      .Method("ShowStageUpPanel", &BuildingUI::ShowStageUpPanel)
      .Method("UpdateCount", &BuildingUI::UpdateCount);
}

// The panel leaves the dump when it is freed, not at OnDestroy: a panel that was never
// shown is never awoken and gets no OnDestroy, and the next dump would read a freed panel.
BuildingUI::~BuildingUI() {
  if (OnPanelGone) OnPanelGone(this);
}

void BuildingUI::OnDestroy() {
  // The citizen manager may already be gone when the level unloads: look it up by id.
  if (_citizenListener == 0) return;
  SceneObject* o = Engine::Get().FindAlive(_citizenManagerObjectId);
  if (auto* m = o ? o->GetComponent<CitizenManager>() : nullptr) {
    m->OnCountChange.RemoveListener(_citizenListener);
  }
}

// The separator goes between entries only: "a" and "b" with "+" give "a+b", one entry stands alone
// and an empty list gives an empty string.
std::string BuildingUI::Join(const std::vector<std::string>& lines, const std::string& sep) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += sep;
    out += lines[i];
  }
  return out;
}

// ---- set-up, open and close ----

void BuildingUI::Init() {
  if (iconsGrid) _icons = iconsGrid->Object()->GetComponentsInChildren<AgentIconUI>(true);
  if (upgradeLinesRoot) {
    _upgradeLines = upgradeLinesRoot->GetComponentsInChildren<UpgradeLineUI>(true);
  }
  // The lines found in the layout get their panel here; copies made later get it in
  // UpdateUpgrades.
  for (UpgradeLineUI* line : _upgradeLines) line->SetPanel(this);
  if (requirementsUI) requirementsUI->Init();
  ListenToCitizens();
  if (OnPanelInit) OnPanelInit(this);
  // The panel starts hidden, and Show is what activates it.
  Object()->SetActive(false);
}

void BuildingUI::ListenToCitizens() {
  GameScript* game = GameScript::Instance;
  SceneObject* o = game ? game->CitizenManager : nullptr;
  auto* manager = o ? o->GetComponent<CitizenManager>() : nullptr;
  // A non-zero id means the panel is already subscribed, so a second call adds nothing.
  if (!manager || _citizenListener != 0) return;
  _citizenManagerObjectId = o->Id();
  _citizenListener = manager->OnCountChange.AddListener([this] {
    // Close leaves _currentBuilding set, so the open test is what keeps a closed panel from being
    // refreshed.
    if (IsOpen() && _currentBuilding) UpdateCount();
  });
}

bool BuildingUI::IsOpen() const { return Object()->ActiveInHierarchy(); }

void BuildingUI::OnEnable() { _costilCor = StartRoutine(C_Costil()); }

// Waits before the first refresh because Show has already filled the panel. Free workers,
// requirements and the construction countdown can change without a click here, so they are read
// again each second; the countdown is reached through UpdatePrice.
Routine BuildingUI::C_Costil() {
  while (Object()->ActiveInHierarchy() && Enabled()) {
    co_await Seconds(1.0f);
    if (!_currentBuilding) continue;
    UpdateCount();
    UpdatePrice();
  }
}

void BuildingUI::SetOverlaysShown(bool shown) {
  GameScript* game = GameScript::Instance;
  if (!game) return;
  for (Building* b : game->Buildings) {
    // Buildings that are switched off themselves are skipped, so their markers keep the state they
    // had.
    if (b && b->toWorldCanvas && b->Object()->ActiveSelf()) {
      b->toWorldCanvas->SetMarkerShown(shown);
    }
  }
}

void BuildingUI::Show(Building* building) {
  STK_GUARD(!building || !building->CurrentStage(), "BuildingUI: no building (or no stage) to show",
            this);
  F::HideMenuButtons();
  // Stage 0 is a building not yet bought; its first stage-up is the purchase.
  bool bought = building->Stage.Value() != 0;
  F::SetActive(buyPanel, !bought);
  F::SetActive(upgradePanel, bought);
  if (GameScript::Instance) GameScript::Instance->ZoomDisablersSetActive(true);
  F::SetActive(stageUpPanel, false);
  // Has to be set before the Update calls below, which read the building from this field and not
  // from a parameter.
  _currentBuilding = building;
  if (buyIcon) buyIcon->sprite = building->SecondSprite;
  if (stageIcon) stageIcon->sprite = building->CurrentStage()->Sprite;
  F::SetText(buyBuildingNameTextField, building->titleName);
  F::SetText(buildingNameTextField,
             TextFormat::Apply(nameFormat,
                               {building->titleName, std::to_string(building->Stage.Value())}));
  // The markers stay hidden while the panel is open; Close shows them again.
  SetOverlaysShown(false);
  UpdateCount();
  // Binds the upgrade lines to this building's stage, so it must run before UpdatePrice, which
  // refreshes those same lines.
  UpdateUpgrades();
  UpdatePrice();
  UpdateStageFill();
  // Activated after the sections are filled, so the panel never appears with the previous
  // building's values.
  Object()->SetActive(true);
  F::LightTap();
  F::Sound("OpenMenu");
  F::PlayClip(building->activeSound);
}

void BuildingUI::Close() {
  F::RestoreMenuButtons();
  GameScript* game = GameScript::Instance;
  GameUI* ui = GameUI::Of(game);
  // The wall panel is closed along with this one if it is open.
  if (ui && ui->WallUI && ui->WallUI->ActiveInHierarchy()) {
    if (auto* wallUI = ui->WallUI->GetComponent<WallUI>()) wallUI->Hide();
  }
  if (game) game->ZoomDisablersUpdate();
  Object()->SetActive(false);
  if (CameraMover* rig = CameraMover::Instance) {
    // With a camera rig the markers come back through the callback handed to StopView; without one
    // there is nothing to wait for and they return at once.
    rig->StopView([this] { SetOverlaysShown(true); });
  } else {
    SetOverlaysShown(true);
  }
  F::LightTap();
  F::Sound("OpenMenu");
}

// ---- worker section ----

void BuildingUI::UpdateIncomeTexts() {
  // The building is used unchecked: both callers, UpdateCount and UpdateUpgrades, return early
  // when there is no building or stage.
  Building* b = _currentBuilding;
  const BuildingStage* stage = b->CurrentStage();
  Currency* currency = b->IncomeCurrency();
  // A stage that earns nothing keeps the old texts, which do not show because UpdateUpgrades hides
  // IncomeRoot for it.
  if (!stage || !currency || stage->AddIncomeTotal() == 0) return;
  // With an income of 5 per worker, 3 workers and a period of 30 seconds, this is 15 per period
  // and 60 / 30 * 15 = 30 per minute.
  float perPeriod = stage->AddIncomeTotal() * static_cast<float>(b->CitizensCount.Value());
  F::SetText(IncomeText, TextFormat::Apply(incomeFormat, {currency->GetString(perPeriod)}));
  // A building without a period would divide by zero: show the per-period figure instead.
  float perMinute =
      b->incomeTime > 0 ? 60.0f / static_cast<float>(b->incomeTime) * perPeriod : perPeriod;
  F::SetText(MinuteIncomeText,
             TextFormat::Apply(minuteIncomeFormat, {currency->GetString(perMinute)}));
}

void BuildingUI::GrowIcons(std::size_t count) {
  // Without a first icon there is nothing to copy, so the list stays empty. It never shrinks
  // either: icons beyond the current stage's slots are hidden by UpdateCount and kept for a larger
  // one.
  if (_icons.empty() || _icons.size() >= count) return;
  AgentIconUI* first = _icons.front();
  SceneObject* parent = iconsGrid ? iconsGrid->Object() : nullptr;
  while (_icons.size() < count) _icons.push_back(Instantiate(first, parent));
}

void BuildingUI::UpdateCount() {
  Building* b = _currentBuilding;
  const BuildingStage* stage = b ? b->CurrentStage() : nullptr;
  if (!stage) return;
  int max = stage->MaxCitizens();
  // A stage without worker slots hides the whole section, and the rest of the refresh is skipped.
  if (max == 0) {
    F::SetActive(citizenManagerRoot, false);
    return;
  }
  UpdateIncomeTexts();
  // Stages with more slots than the layout has icons get copies of the first icon.
  GrowIcons(static_cast<std::size_t>(max));
  for (std::size_t i = 0; i < _icons.size(); ++i) {
    _icons[i]->Object()->SetActive(static_cast<int>(i) < max);
  }
  F::SetActive(citizenManagerRoot, true);
  int workers = static_cast<int>(b->Citizens.size());
  F::SetInteractable(RemoveCitizenBtn, workers > 0);
  // Without a citizen manager nobody counts as free, so the add button stays disabled.
  ICitizenManager* manager = GameScript::Instance ? GameScript::Instance->Citizens() : nullptr;
  bool freeOnes = manager && !manager->FreeWorkers().empty();
  // Workers are released when a construction starts and none join until it ends.
  F::SetInteractable(AddCitizenBtn, workers < max && freeOnes && !b->IsUpgrading());
  F::SetText(countTextField, std::to_string(workers) + "/" + std::to_string(max));
  // The icon list can still be shorter than max when the layout had no icon to copy. With 3 slots
  // and 2 workers, icons 0 and 1 are set filled and icon 2 empty.
  std::size_t shown = std::min(_icons.size(), static_cast<std::size_t>(max));
  for (std::size_t i = 0; i < shown; ++i) _icons[i]->SetStatus(static_cast<int>(i) < workers);
}

// ---- upgrades, next stage, fill ----

void BuildingUI::UpdateUpgrades() {
  Building* b = _currentBuilding;
  BuildingStage* stage = b ? b->CurrentStage() : nullptr;
  if (!stage) return;
  Currency* currency = b->IncomeCurrency();
  if (stage->AddIncomeTotal() != 0) {
    F::SetActive(IncomeRoot, true);
    F::SetText(IncomeTime, TextFormat::Apply(incomeTimeFormat, {std::to_string(b->incomeTime)}));
    UpdateIncomeTexts();
    if (IncomeImage && currency) IncomeImage->sprite = currency->Sprite;
  } else {
    F::SetActive(IncomeRoot, false);
  }
  std::size_t count = stage->Upgrades.size();
  // With no line in the layout there is no template, so the error is logged and the count drops to
  // 0, which also keeps front() below from being called on an empty list.
  if (_upgradeLines.size() < count && _upgradeLines.empty()) {
    Log::Error("BuildingUI: no upgrade line to copy", this);
    count = 0;
  }
  while (_upgradeLines.size() < count) {
    UpgradeLineUI* first = _upgradeLines.front();
    // Copies go under the parent of the first line, so they are laid out beside it.
    Transform* parent = first->GetTransform().Parent();
    UpgradeLineUI* copy = Instantiate(first, parent ? parent->Object() : nullptr);
    copy->SetPanel(this);
    _upgradeLines.push_back(copy);
  }
  for (std::size_t i = 0; i < _upgradeLines.size(); ++i) {
    if (i < count) {
      _upgradeLines[i]->Object()->SetActive(true);
      // The pointer leads into the stage's own list and not to a copy, so resizing Upgrades would
      // invalidate it.
      _upgradeLines[i]->Set(&stage->Upgrades[i]);
    } else {
      // Surplus lines are hidden and not destroyed, ready for a stage with more upgrades.
      _upgradeLines[i]->Object()->SetActive(false);
    }
  }
}

// Buying is the stage-up from stage 0, so the buy button and the stage-up button share one flag;
// the button that opens the stage-up panel has its own.
void BuildingUI::SetStageButtons(bool stageUp, bool open) {
  F::SetInteractable(stageUpBtn, stageUp);
  F::SetInteractable(buyBtn, stageUp);
  F::SetInteractable(openStageUpPanelBtn, open);
}

// Needs a current building and an n that is a valid index into Stages; UpdatePrice makes sure of
// both through its LeftStages tests. The buy and stage-up texts are both filled, whichever section
// is visible.
void BuildingUI::FillStageTexts(int n) {
  const BuildingStage& stage = _currentBuilding->Stages[static_cast<std::size_t>(n)];
  F::SetText(stageUpLevelTextField, TextFormat::Apply("LVL {0}", {std::to_string(n)}));
  std::vector<std::string> costs = stage.Price.GetAllCosts();
  F::SetText(stageUpPriceTextField, Join(costs, stageUpCostSeparator));
  F::SetText(buyPrice, Join(costs, buildCostSeparator));
  std::string time = DurationText::Compact(stage.StageUpTime);
  F::SetText(stageUpTimeTextField, time);
  F::SetText(buyTimeTextField, time);
}

void BuildingUI::UpdatePrice() {
  Building* b = _currentBuilding;
  BuildingStage* current = b ? b->CurrentStage() : nullptr;
  if (!current) return;
  int s = b->Stage.Value();
  int left = b->LeftStages();
  // Nothing is left to offer at the top stage, nor while the last stage is already being built.
  if (left <= 0 || (b->IsUpgrading() && left == 1)) {
    SetStageButtons(false, false);
    F::SetText(stageUpLevelTextField, "MAX");
    F::SetText(stageUpPriceTextField, "");
    F::SetText(stageUpTimeTextField, "");
    F::SetText(buyTimeTextField, "");
    if (requirementsUI) requirementsUI->Hide();
  } else if (b->IsUpgrading()) {
    SetStageButtons(false, false);
    // Stage s + 1 is already under construction, so the texts look one further: at stage 1 with
    // two stages left they describe stage 3. The case above has ruled out a single stage left, so
    // this index exists.
    FillStageTexts(s + 2);
    if (requirementsUI) requirementsUI->Hide();
  } else {
    const BuildingStage& next = b->Stages[static_cast<std::size_t>(s + 1)];
    if (requirementsUI) requirementsUI->Set(next.Requirements);
    // The stage-up needs maxed upgrades and met requirements, but the button that opens its panel
    // stays enabled without them.
    SetStageButtons(current->AllUpgradesMaxed() && next.CheckAllRequirements(), true);
    // A stage is raised once its upgrades are all bought: the button says so while not.
    F::SetText(stageUpBtnText, current->AllUpgradesMaxed() ? stageUpText : upgradesFirstText);
    FillStageTexts(s + 1);
  }
  // Both bounds are needed, as there may be no line at all for the upgrades, or spare lines left
  // from another building.
  for (std::size_t i = 0; i < current->Upgrades.size() && i < _upgradeLines.size(); ++i) {
    _upgradeLines[i]->UpdatePrice();
  }
  UpdateConstruction();
}

// While a stage is being built the panel counts down to it where the level-up button was.
void BuildingUI::UpdateConstruction() {
  Building* b = _currentBuilding;
  if (!constructionRoot || !b) return;
  bool building = b->IsUpgrading();
  constructionRoot->SetActive(building);
  // The open button and the countdown take turns: one is active exactly when the other is not.
  if (openStageUpPanelBtn) openStageUpPanelBtn->Object()->SetActive(!building);
  if (!building) return;
  // StageUpTime is the moment the construction ends, so the difference is the time left and turns
  // negative once that moment has passed.
  double left = b->StageUpTime.Value().SecondsSince(UtcNow());
  // Rounding up shows 12.3 seconds as 13 and reaches 0 only when the time has run out. Negative
  // values become 0 before the cast, since converting them to an unsigned type is undefined.
  auto seconds = static_cast<std::uint64_t>(left > 0 ? std::ceil(left) : 0);
  F::SetText(constructionText,
             TextFormat::Apply(constructionFormat, {std::to_string(b->Stage.Value() + 1),
                                                    DurationText::Compact(seconds)}));
}

void BuildingUI::UpdateStageFill() {
  BuildingStage* stage = _currentBuilding ? _currentBuilding->CurrentStage() : nullptr;
  if (!stage || !stageUpFill) return;
  // Level counts from 0, so an upgrade with 5 levels has 4 steps. Two upgrades with 5 and 3
  // levels, standing at 2 and 1, give 3 / (4 + 2) = 0.5.
  float levels = 0, steps = 0;
  for (const BuildingUpgrade& u : stage->Upgrades) {
    levels += static_cast<float>(u.Level.Value());
    steps += static_cast<float>(u.LevelsCount() - 1);
  }
  // Upgrades that are all single-level count as complete.
  stageUpFill->SetFillAmount(stage->Upgrades.empty() || steps <= 0 ? 1.0f : levels / steps);
}

// The stage is still the same after an upgrade, so the lines need no new binding. UpdatePrice is
// needed because the last upgrade bought can enable the stage-up button.
void BuildingUI::UpdateAfterUpgrade() {
  UpdatePrice();
  UpdateCount();
  UpdateStageFill();
  F::LightTap();
}

// A new stage brings its own list of upgrades, so the lines are bound to it before UpdatePrice
// refreshes them. The call does nothing when no building has been shown yet.
void BuildingUI::UpdateAfterStageUp() {
  if (!_currentBuilding) return;
  UpdateUpgrades();
  UpdatePrice();
  UpdateCount();
  UpdateStageFill();
  F::LightTap();
  if (stageIcon && _currentBuilding->CurrentStage()) {
    stageIcon->sprite = _currentBuilding->CurrentStage()->Sprite;
  }
  F::SetText(buildingNameTextField,
             TextFormat::Apply(nameFormat, {_currentBuilding->titleName,
                                            std::to_string(_currentBuilding->Stage.Value())}));
}

// ---- clicks ----

void BuildingUI::StageUpClick() {
  Building* b = _currentBuilding;
  // TryStageUp makes the decision at the press, whatever the button showed; a refusal changes
  // nothing on the panel.
  if (!b || !b->TryStageUp()) {
    F::Refused();
    return;
  }
  UpdatePrice();
  UpdateCount();  // the build released every worker
  F::LightTap();
  // The stage still reads 0 while the first construction runs. The buy section gives way to the
  // upgrade section only in Show, so the panel closes and the next opening picks the right one.
  if (b->Stage.Value() == 0) Close();
  F::Sound("ButtonClick");
}

// The button's state is a second old at most: the press tests again.
void BuildingUI::AddCitizenClick() {
  if (WorkerButtons::Add(_currentBuilding)) UpdateCount();
}

void BuildingUI::RemoveAgentClick() {
  if (WorkerButtons::Remove(_currentBuilding)) UpdateCount();
}

// Opens the stage-up panel and leaves its closing to the routine started here.
void BuildingUI::ShowStageUpPanel() {
  if (!stageUpPanel) return;
  stageUpPanel->SetActive(true);
  _stageUpPanelCor = StartRoutine(C_WaitForHideStageUpPanel());
  F::Accepted();
}

// Closes the stage-up panel at the next primary release, wherever it happens. The loop also ends
// when something else hides the panel, as Show does.
Routine BuildingUI::C_WaitForHideStageUpPanel() {
  while (stageUpPanel && stageUpPanel->ActiveSelf()) {
    // Waiting a frame before the first test keeps a release in the opening frame from closing the
    // panel at once.
    co_await NextFrame();
    EventSystem* events = EventSystem::Find();
    // Without an event system no release is seen, so the panel stays open and the search repeats
    // next frame.
    if (events && events->WasPrimaryReleasedThisFrame()) {
      stageUpPanel->SetActive(false);
      co_return;
    }
  }
}

}  // namespace stk
