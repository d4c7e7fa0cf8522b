#pragma once
// One line of the task panel: shows a task open, done (reward waiting) or collected, and is
// chained to the lines of the same building's neighbouring stages so that only the next
// goal of each building shows.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Image;
class Text;
class TasksUI;
struct TaskStep;

enum class TaskLineState { None, Open, Done, Collected };
STK_ENUM(TaskLineState, "None", "Open", "Done", "Collected")

class TaskLine : public Component {
  STK_COMPONENT(TaskLine)

 public:
  static void Reflect(TypeBuilder<TaskLine>& t);

  Image* image = nullptr;
  Text* taskText = nullptr;
  Text* rewardText = nullptr;
  std::vector<SceneObject*> activeObjects;
  std::vector<SceneObject*> doneObjects;
  std::vector<SceneObject*> collectedObjects;
  TaskLine* NextLine = nullptr;
  TaskLine* PrevLine = nullptr;

  stk::TaskStep* TaskStep() const { return _taskStep; }
  void SetTaskStep(stk::TaskStep* step) { _taskStep = step; }
  TaskLineState State() const { return _state; }

  // The panel passes itself so that the line can refresh it and move its counters.
  void Init(stk::TaskStep* taskStep, TasksUI* panel);
  void LateInit();
  void Active();
  // Once only: the stage event and the late initialisation may both reach a line.
  void Done();
  void Collected();
  void Collect();
  void ShowBuilding();
  void UpdateReq();
  bool IsVisible() const;

  static std::string Wording(const std::string& titleName, int stage);

 private:
  void SetShown(bool active, bool done);
  bool RequirementsPass() const;
  bool IsCollectedFlag() const;

  stk::TaskStep* _taskStep = nullptr;
  TasksUI* _panel = nullptr;
  TaskLineState _state = TaskLineState::None;
};

}  // namespace stk
