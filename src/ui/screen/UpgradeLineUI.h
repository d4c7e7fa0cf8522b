#pragma once
// One upgrade of the shown stage on the building panel: its level picture, level number,
// progress and the price of its next level, with the button that buys that level.
#include <string>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class BuildingUI;
struct BuildingUpgrade;
class Button;
class Image;
class Text;

class UpgradeLineUI : public Component {
  STK_COMPONENT(UpgradeLineUI)

 public:
  static void Reflect(TypeBuilder<UpgradeLineUI>& t);

  Image* iconImage = nullptr;
  Text* levelTextField = nullptr;
  Text* nameTextField = nullptr;
  Image* fillImage = nullptr;
  Button* upgradeBtn = nullptr;
  std::string costSeparator = "\n";
  Text* upgradePriceTextField = nullptr;
  // The level number as the line shows it (argument 0).
  std::string levelFormat = "{0}";

  Button* UpgradeBtn() const { return upgradeBtn; }
  BuildingUpgrade* Upgrade() const { return _currentBuildingUpgrade; }
  void SetPanel(BuildingUI* panel) { _panel = panel; }

  void Set(BuildingUpgrade* buildingUpgrade);
  void UpdateInfo();
  void UpdatePrice();
  void UpgradeClick();

 private:
  BuildingUpgrade* _currentBuildingUpgrade = nullptr;
  BuildingUI* _panel = nullptr;
};

}  // namespace stk
