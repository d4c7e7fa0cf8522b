#pragma once
// The buildings overview: every building that employs workers with its worker count and
// add/withdraw buttons, the town's citizen count, and a light on the open button while
// citizens wait for work.
#include <cstdint>
#include <vector>

#include "buildings/ILevelPanel.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class BuildingLineUI;
class Button;
class Text;

class AllBuildingsUI : public Component, public ILevelPanel {
  STK_COMPONENT(AllBuildingsUI)

 public:
  static void Reflect(TypeBuilder<AllBuildingsUI>& t);

  SceneObject* mainPanel = nullptr;
  Button* showBtn = nullptr;
  SceneObject* canAddIndicator = nullptr;
  BuildingLineUI* lineTemplate = nullptr;
  SceneObject* linesRoot = nullptr;
  Text* totalCitizensCount = nullptr;
  std::vector<BuildingLineUI*> BuildingLines;

  bool IsShowing() const;
  Button* ShowBtn() const { return showBtn; }

  void Init() override;
  bool IsOpen() const override { return IsShowing(); }
  void Start() override;
  void OnDestroy() override;
  void Show();
  void Hide();
  void SetTotalCitizensCount();
  Routine C_Costil();

 private:
  static void SetTasksButton(bool shown);
  void MakeLines();

  bool _inited = false;
  bool _linesMade = false;
  unsigned _citizenListener = 0;
  std::uint64_t _citizenManagerId = 0;
};

}  // namespace stk
