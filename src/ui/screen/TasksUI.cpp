#include "ui/screen/TasksUI.h"

#include <string>

#include "buildings/Building.h"
#include "gameloop/GameScript.h"
#include "gameloop/LevelMedia.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/reflect/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/screen/TaskLine.h"

namespace stk {

STK_REGISTER_COMPONENT(TasksUI)

namespace {
TasksUI* dumped = nullptr;  // the panel whose lines the state dump reads
}

void TasksUI::Reflect(TypeBuilder<TasksUI>& t) {
  t.Field("taskLineTemplate", &TasksUI::taskLineTemplate)
      .Field("showBtn", &TasksUI::showBtn)
      .Field("canCollectIndicator", &TasksUI::canCollectIndicator)
      .Field("panel", &TasksUI::panel)
      .Field("countText", &TasksUI::countText)
      .Field("fillImage", &TasksUI::fillImage)
      .Field("taskLinesRoot", &TasksUI::taskLinesRoot)
      .Field("tasks", &TasksUI::tasks)
      .Method("Show", &TasksUI::Show)
      .Method("Close", &TasksUI::Close);
}

TasksUI::~TasksUI() {
  if (dumped == this) {
    StateDump::RemoveSection("tasks");
    dumped = nullptr;
  }
}

void TasksUI::OnDestroy() {
  if (dumped == this) {
    StateDump::RemoveSection("tasks");
    dumped = nullptr;
  }
}

void TasksUI::SetCanCollectCount(int value) {
  _canCollectCount = value;
  if (canCollectIndicator) canCollectIndicator->SetActive(value > 0);
}

void TasksUI::SetDoneCount(int value) {
  _doneCount = value;
  ShowCount(value);
}

void TasksUI::ShowCount(int value) {
  int all = static_cast<int>(tasks.size());
  if (countText) countText->SetText(std::to_string(value) + "/" + std::to_string(all));
  // An empty list has nothing left to do: show it full rather than divide by zero.
  float fill = all > 0 ? static_cast<float>(value) / static_cast<float>(all) : 1.0f;
  if (fillImage) fillImage->SetFillAmount(fill);
}

void TasksUI::ClearLinesRoot() {
  if (!taskLinesRoot) return;
  std::vector<Transform*> children = taskLinesRoot->GetTransform().Children();
  for (Transform* child : children) {
    child->Object()->SetActive(false);
    Engine::Get().Destroy(child->Object());
  }
}

void TasksUI::Init() {
  if (panel) panel->SetActive(false);
  if (canCollectIndicator) canCollectIndicator->SetActive(false);
  ClearLinesRoot();
  _lines.clear();
  if (!taskLineTemplate && !tasks.empty()) {
    Log::Error("Task panel has no line template [!!!]", this);
  }
  for (TaskStep& step : tasks) {
    step.Init();
    if (!taskLineTemplate) continue;
    TaskLine* line = Instantiate<TaskLine>(taskLineTemplate, taskLinesRoot);
    if (!line) continue;
    line->Init(&step, this);
    _lines.push_back(line);
  }
  ChainLines();
  ShowCount(_canCollectCount);

  dumped = this;
  StateDump::AddSection("tasks", [this] { return Dump(); });

  if (GameScript* game = GameScript::Instance) {
    game->StartRoutine(C_LateInit());
  } else {
    Log::Error("Task panel without a level game loop: lines stay unset [!!!]", this);
  }
}

void TasksUI::ChainLines() {
  for (TaskLine* line : _lines) {
    const TaskStep* step = line->TaskStep();
    if (!step->Building) continue;
    for (TaskLine* next : _lines) {
      const TaskStep* other = next->TaskStep();
      if (other->Building == step->Building && other->Stage == step->Stage + 1) {
        line->NextLine = next;
        next->PrevLine = line;
        break;
      }
    }
  }
}

bool TasksUI::IsOpen() const { return panel && panel->ActiveSelf(); }

void TasksUI::UpdateActives() {
  for (TaskLine* line : _lines) line->UpdateReq();
  FitLines();
}

void TasksUI::FitLines() {
  // The list has no scrolling: lines that would run past the bottom of their root stay
  // hidden until the ones above are collected, so the panel never spills over the screen.
  // Then the panel ends under its last line shown, so a tall screen shows no empty half.
  if (!taskLinesRoot) return;
  auto* root = taskLinesRoot->GetComponent<RectTransform>();
  if (!root) return;
  auto* frame = panel ? panel->GetComponent<RectTransform>() : nullptr;
  if (frame) {
    if (!_fullHeightKnown) {
      _fullHeight = frame->sizeDelta.y;  // as the scene sets it: the tallest it may be
      _fullHeightKnown = true;
    }
    frame->SetSizeDelta({frame->sizeDelta.x, _fullHeight});
  }
  float room = root->Size().y;
  if (room <= 0.0f) return;  // not laid out (no canvas): nothing to fit against
  float spacing = 0.0f;
  if (auto* layout = taskLinesRoot->GetComponent<LinearLayout>()) {
    spacing = layout->spacing;
    room -= layout->padding.top + layout->padding.bottom;
  }
  float used = 0.0f;
  bool full = false;
  // In the order the list shows them: lines that turned done move to the top.
  for (Transform* child : taskLinesRoot->GetTransform().Children()) {
    SceneObject* object = child->Object();
    if (!object->ActiveSelf()) continue;
    auto* rect = object->GetComponent<RectTransform>();
    float height = rect ? rect->sizeDelta.y : 0.0f;
    float next = used + (used > 0.0f ? spacing : 0.0f) + height;
    if (full || next > room + 0.5f) {
      full = true;
      object->SetActive(false);
      continue;
    }
    used = next;
  }
  // Shrunk only along the bottom: the scene hangs the panel from its top edge.
  if (frame && used < room) frame->SetSizeDelta({frame->sizeDelta.x, _fullHeight - (room - used)});
}

Routine TasksUI::C_LateInit() {
  co_await NextFrame();
  co_await NextFrame();
  for (TaskLine* line : _lines) line->LateInit();
  co_await NextFrame();
  UpdateActives();
}

void TasksUI::Show() {
  // Shown first, so that the panel has its placement for the screen's shape (set when it
  // wakes) before it is fitted to its lines.
  if (panel) panel->SetActive(true);
  UpdateActives();
  if (showBtn) showBtn->SetInteractable(false);
  LevelMedia::LightTap();
  LevelMedia::PlayUISound("OpenMenu");
}

void TasksUI::Hide() {
  if (panel) panel->SetActive(false);
  if (showBtn) showBtn->SetInteractable(true);
}

void TasksUI::Close() {
  Hide();
  LevelMedia::LightTap();
  LevelMedia::PlayUISound("OpenMenu");
}

nlohmann::ordered_json TasksUI::Dump() const {
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (const TaskLine* line : _lines) {
    const TaskStep* step = line->TaskStep();
    lines.push_back({{"building", step->Building ? step->Building->SLSName() : ""},
                     {"stage", step->Stage},
                     {"state", std::string(EnumName(line->State()))},
                     {"visible", line->Object()->ActiveSelf()}});
  }
  return {{"done", _doneCount}, {"canCollect", _canCollectCount}, {"lines", lines}};
}

}  // namespace stk
