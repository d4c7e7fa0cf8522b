/*
 * Takes one task line from open through done to collected and keeps the panel's counters in step.
 * Init binds the task and listens for its stage event; LateInit later settles the state from what
 * is already built, unless the event came first. Collect then gives the reward and retires the
 * line. Whether the line is visible is worked out separately, from the stage's requirements and
 * the previous line's collected flag.
 */
#include "ui/screen/TaskLine.h"

#include "buildings/Building.h"
#include "core/IAppScreen.h"
#include "core/MainScript.h"
#include "economy/Economic.h"
#include "gameloop/GameScript.h"
#include "gameloop/LevelMedia.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tasks/TaskStep.h"
#include "ui/screen/PanelFeedback.h"
#include "ui/screen/TasksUI.h"

namespace stk {

STK_REGISTER_COMPONENT(TaskLine)

void TaskLine::Reflect(TypeBuilder<TaskLine>& t) {
  t.Field("image", &TaskLine::image)
      .Field("taskText", &TaskLine::taskText)
      .Field("rewardText", &TaskLine::rewardText)
      .Field("activeObjects", &TaskLine::activeObjects)
      .Field("doneObjects", &TaskLine::doneObjects)
      .Field("collectedObjects", &TaskLine::collectedObjects)
      .Field("NextLine", &TaskLine::NextLine)
      .Field("PrevLine", &TaskLine::PrevLine)
      .Method("Collect", &TaskLine::Collect)
      .Method("ShowBuilding", &TaskLine::ShowBuilding);
}

namespace {

// Null when there is no economy; callers then leave out the reward text, but Collect still gives
// the reward.
Currency* RewardCurrency(const TaskStep& step) {
  MainScript* main = MainScript::Instance;
  stk::Economic* economic = Economic::Of(main);
  return economic ? economic->Get(step.CurrencyType) : nullptr;
}

void SetAll(const std::vector<SceneObject*>& objects, bool shown) {
  for (SceneObject* o : objects) {
    if (o) o->SetActive(shown);
  }
}

}  // namespace

// Stage 0 is the first construction, so it reads "Build"; stage 2 of a building titled "Mill"
// gives "Upgrade Mill to 2 stage".
std::string TaskLine::Wording(const std::string& titleName, int stage) {
  if (stage == 0) return "Build " + titleName;
  return "Upgrade " + titleName + " to " + std::to_string(stage) + " stage";
}

void TaskLine::Init(stk::TaskStep* taskStep, TasksUI* panel) {
  _taskStep = taskStep;
  _panel = panel;
  if (!_taskStep || !_taskStep->Building) return;
  Building* building = _taskStep->Building;
  BuildingStage* stage = _taskStep->TargetStage();
  if (image && stage) image->sprite = stage->Sprite;
  if (taskText) taskText->SetText(Wording(building->TitleName(), _taskStep->Stage));
  Currency* currency = RewardCurrency(*_taskStep);
  if (rewardText && currency) {
    rewardText->SetText(currency->GetString(static_cast<float>(_taskStep->Reward)));
  }
  // The building may outlive this line (the panel built again): the listener then finds
  // the line gone and does nothing.
  if (stage) {
    // The id is captured by value so that the listener can test whether the line is alive before
    // it touches this.
    std::uint64_t id = Object()->Id();
    stage->OnStageUp.AddListener([this, id] {
      if (Engine::Get().IsAlive(id)) Done();
    });
  }
}

bool TaskLine::IsCollectedFlag() const { return _taskStep && _taskStep->IsCollected.Value(); }

void TaskLine::LateInit() {
  // A stage event before this point has already settled the line.
  if (_state == TaskLineState::Done || _state == TaskLineState::Collected) return;
  // A line without a task counts as open.
  if (!_taskStep || !_taskStep->CheckDone()) {
    Active();
  } else if (!IsCollectedFlag()) {
    Done();
  } else {
    // Collected() moves no counter, so a reward taken earlier is added to the done count here; it
    // never enters the count of waiting rewards.
    if (_panel) _panel->SetDoneCount(_panel->DoneCount() + 1);
    Collected();
  }
}

// The collected looks stay off in both cases, since a collected line is hidden as a whole.
void TaskLine::SetShown(bool active, bool done) {
  SetAll(activeObjects, active);
  SetAll(doneObjects, done);
  SetAll(collectedObjects, false);
}

void TaskLine::Active() {
  _state = TaskLineState::Open;
  SetShown(true, false);
}

void TaskLine::Done() {
  if (_state == TaskLineState::Done || _state == TaskLineState::Collected) return;
  if (IsCollectedFlag()) {
    // Reached by the stage event before the late initialisation of an old reward.
    if (_panel) _panel->SetDoneCount(_panel->DoneCount() + 1);
    Collected();
    return;
  }
  _state = TaskLineState::Done;
  SetShown(false, true);
  if (_panel) {
    // Waiting rewards gather at the top, in the order they became done.
    GetTransform().SetSiblingIndex(_panel->CanCollectCount());
    // Raised only after the index above is taken: with two rewards waiting, this line goes to
    // index 2 and the count becomes 3. Both counters are settled before the panel refreshes its
    // lines.
    _panel->SetCanCollectCount(_panel->CanCollectCount() + 1);
    _panel->SetDoneCount(_panel->DoneCount() + 1);
    _panel->UpdateActives();
  }
}

void TaskLine::Collected() {
  _state = TaskLineState::Collected;
  Object()->SetActive(false);
  if (_panel) _panel->UpdateActives();
}

void TaskLine::Collect() {
  // A second press in the same frame, or a press on a line that is not done, pays nothing.
  if (_state != TaskLineState::Done || !_taskStep) return;
  // Only the waiting count drops; the done count already includes this task from Done().
  if (_panel) _panel->SetCanCollectCount(_panel->CanCollectCount() - 1);
  _taskStep->GiveReward();
  // Must be stored before Collected(), whose panel refresh reads this flag: it keeps this line
  // hidden and lets the next stage's line appear.
  _taskStep->IsCollected.SetValue(true);
  Currency* currency = RewardCurrency(*_taskStep);
  MainScript* main = MainScript::Instance;
  IAppScreen* screen = main ? main->Screen() : nullptr;
  if (currency && rewardText && screen) {
    glm::vec3 p = rewardText->GetTransform().Position();
    screen->ShowFloatText("+" + currency->GetString(static_cast<float>(_taskStep->Reward)),
                          {p.x, p.y});
  }
  Collected();
  LevelMedia::LightTap();
  LevelMedia::PlayUISound("ButtonClick");
  if (_panel) _panel->UpdateActives();
}

void TaskLine::ShowBuilding() {
  Building* building = _taskStep ? _taskStep->Building : nullptr;
  // A building still locked is not on the map: there is nothing to go to, and a purchase
  // from its panel could never be built.
  if (!building || !building->Object()->ActiveInHierarchy()) {
    PanelFeedback::Refused();
    return;
  }
  if (_panel) _panel->Close();
  if (GameScript::Instance) GameScript::Instance->ClickOnBuilding(building);
  LevelMedia::LightTap();
  LevelMedia::PlayUISound("ButtonClick");
}

// A missing target stage fails, while a stage with an empty requirement list passes.
bool TaskLine::RequirementsPass() const {
  BuildingStage* stage = _taskStep ? _taskStep->TargetStage() : nullptr;
  if (!stage) return false;
  for (const BuildingRequirement& r : stage->Requirements) {
    if (!r.IsPassed()) return false;
  }
  return true;
}

// The previous stage's reward must be collected, not just waiting: the stage 1 line stays hidden
// while the stage 0 line is merely done. The first line of a chain has no PrevLine and depends on
// its requirements alone.
bool TaskLine::IsVisible() const {
  if (!_taskStep || IsCollectedFlag()) return false;
  if (!RequirementsPass()) return false;
  return !PrevLine || PrevLine->IsCollectedFlag();
}

// The panel may still hide a line switched on here if the list has no room for it.
void TaskLine::UpdateReq() { Object()->SetActive(IsVisible()); }

}  // namespace stk
