#pragma once
// The building panel: buys a building, raises it stage by stage, buys the levels of the
// current stage's upgrades and assigns or withdraws its workers. It has two faces (purchase
// while the building is not bought, management afterwards), refreshes itself once a second
// while open, and sends the camera back to the town when it closes.
#include <cstdint>
#include <string>
#include <vector>

#include "buildings/IBuildingPanel.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class AgentIconUI;
class Building;
class Button;
class GridLayout;
class Image;
class RequirementsUI;
class Text;
class Transform;
class UpgradeLineUI;

class BuildingUI : public Component, public IBuildingPanel {
  STK_COMPONENT(BuildingUI)

 public:
  static void Reflect(TypeBuilder<BuildingUI>& t);

  SceneObject* buyPanel = nullptr;
  SceneObject* upgradePanel = nullptr;
  std::string buildCostSeparator = "\n";
  Text* buyPrice = nullptr;
  Button* buyBtn = nullptr;
  Image* buyIcon = nullptr;
  Text* buyBuildingNameTextField = nullptr;
  Text* buyTimeTextField = nullptr;
  Button* closeBtn = nullptr;
  stk::RequirementsUI* requirementsUI = nullptr;
  SceneObject* citizenManagerRoot = nullptr;
  Button* AddCitizenBtn = nullptr;
  Button* RemoveCitizenBtn = nullptr;
  Text* countTextField = nullptr;
  Text* buildingNameTextField = nullptr;
  std::string nameFormat = "{0} | LVL: {1}";
  Button* stageUpBtn = nullptr;
  Button* openStageUpPanelBtn = nullptr;
  SceneObject* stageUpPanel = nullptr;
  std::string stageUpCostSeparator = "\n";
  Text* stageUpPriceTextField = nullptr;
  Text* stageUpLevelTextField = nullptr;
  Text* stageUpTimeTextField = nullptr;
  // The stage-up button's label: what it does, or what stands before it (optional).
  Text* stageUpBtnText = nullptr;
  std::string stageUpText = "UPGRADE";
  std::string upgradesFirstText = "BUY UPGRADES";
  Image* stageIcon = nullptr;
  GridLayout* iconsGrid = nullptr;
  SceneObject* upgradeLinesRoot = nullptr;
  Image* stageUpFill = nullptr;
  SceneObject* IncomeRoot = nullptr;
  Text* IncomeTime = nullptr;
  Text* IncomeText = nullptr;
  Text* MinuteIncomeText = nullptr;
  Image* IncomeImage = nullptr;
  // What the income figures say they are: argument 0 is the figure the panel computes.
  std::string incomeTimeFormat = "{0}s";
  std::string incomeFormat = "{0}";
  std::string minuteIncomeFormat = "{0}";
  // Shown in place of openStageUpPanelBtn while a construction runs (both may be absent):
  // argument 0 the stage being built, argument 1 the time left.
  SceneObject* constructionRoot = nullptr;
  Text* constructionText = nullptr;
  std::string constructionFormat = "LVL {0} in {1}";

  Button* BuyBtn() const { return buyBtn; }
  Button* OpenStageUpBtn() const { return openStageUpPanelBtn; }
  Button* StageUpBtn() const { return stageUpBtn; }
  Button* CloseBtn() const { return closeBtn; }
  const std::vector<UpgradeLineUI*>& UpgradeLines() const { return _upgradeLines; }
  const std::vector<AgentIconUI*>& Icons() const { return _icons; }

  // ILevelPanel / IBuildingPanel
  void Init() override;
  bool IsOpen() const override;
  void Show(Building* building) override;
  Building* CurrentBuilding() const override { return _currentBuilding; }
  void SetCurrentBuilding(Building* building) { _currentBuilding = building; }
  void UpdateAfterStageUp() override;

  ~BuildingUI() override;

  // Told when a panel is set up and when it goes (the dump of the panels listens).
  using PanelHook = void (*)(BuildingUI* panel);
  static inline PanelHook OnPanelInit = nullptr;
  static inline PanelHook OnPanelGone = nullptr;
  void OnEnable() override;
  void OnDestroy() override;
  void Close();
  void StageUpClick();
  void AddCitizenClick();
  void RemoveAgentClick();
  void ShowStageUpPanel();
  void UpdateCount();
  void UpdateUpgrades();
  void UpdatePrice();
  void UpdateStageFill();
  void UpdateAfterUpgrade();

  Routine C_Costil();
  Routine C_WaitForHideStageUpPanel();

  static std::string Join(const std::vector<std::string>& lines, const std::string& separator);

 private:
  void SetOverlaysShown(bool shown);
  void UpdateIncomeTexts();
  void UpdateConstruction();
  void GrowIcons(std::size_t count);
  void FillStageTexts(int stageNumber);
  void SetStageButtons(bool stageUp, bool open);
  void ListenToCitizens();

  std::vector<UpgradeLineUI*> _upgradeLines;
  std::vector<AgentIconUI*> _icons;
  Building* _currentBuilding = nullptr;
  RoutineHandle _costilCor;
  RoutineHandle _stageUpPanelCor;
  std::uint64_t _citizenManagerObjectId = 0;
  unsigned _citizenListener = 0;
};

}  // namespace stk
