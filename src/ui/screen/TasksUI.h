#pragma once
// The task panel of the level screen: one line per task of the level, chained per building,
// with the count of tasks done and a badge while rewards wait to be collected.
#include <nlohmann/json.hpp>
#include <vector>

#include "buildings/ILevelPanel.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "tasks/TaskStep.h"

namespace stk {

class Button;
class Image;
class TaskLine;
class Text;
class Transform;

class TasksUI : public Component, public ILevelPanel {
  STK_COMPONENT(TasksUI)

 public:
  static void Reflect(TypeBuilder<TasksUI>& t);
  ~TasksUI() override;

  TaskLine* taskLineTemplate = nullptr;
  Button* showBtn = nullptr;
  SceneObject* canCollectIndicator = nullptr;
  SceneObject* panel = nullptr;
  Text* countText = nullptr;
  Image* fillImage = nullptr;
  SceneObject* taskLinesRoot = nullptr;
  std::vector<TaskStep> tasks;

  Button* ShowBtn() const { return showBtn; }
  int CanCollectCount() const { return _canCollectCount; }
  void SetCanCollectCount(int value);
  int DoneCount() const { return _doneCount; }
  void SetDoneCount(int value);
  const std::vector<TaskLine*>& Lines() const { return _lines; }

  void Init() override;
  bool IsOpen() const override;
  void OnDestroy() override;

  void UpdateActives();
  Routine C_LateInit();
  void Show();
  void Close();
  // Closes the panel without a sound, under a screen that opens over it (the end screen).
  void Hide();

  nlohmann::ordered_json Dump() const;

 private:
  void ClearLinesRoot();
  void ChainLines();
  void FitLines();
  void ShowCount(int value);

  int _canCollectCount = 0;
  int _doneCount = 0;
  float _fullHeight = 0.0f;  // the panel's height offset from the scene, before fitting
  bool _fullHeightKnown = false;
  std::vector<TaskLine*> _lines;
};

}  // namespace stk
