#pragma once
// The plate over a building: its icon, its stage as a level, the build timer and the
// "ready to be raised" marker.
#include <string>

#include "buildings/IBuildingPlate.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/world/TimerUI.h"

namespace stk {

class Building;

class BuildingWorldUI : public Component, public IBuildingPlate {
  STK_COMPONENT(BuildingWorldUI)

 public:
  static void Reflect(TypeBuilder<BuildingWorldUI>& t) {
    t.Field("buildingTimerUI", &BuildingWorldUI::buildingTimerUI)
        .Field("iconImage", &BuildingWorldUI::iconImage)
        .Field("levelFormat", &BuildingWorldUI::levelFormat)
        .Field("levelText", &BuildingWorldUI::levelText)
        .Field("doneIndicator", &BuildingWorldUI::doneIndicator);
  }

  TimerUI* buildingTimerUI = nullptr;
  Image* iconImage = nullptr;
  std::string levelFormat = "LVL {0}";
  Text* levelText = nullptr;
  SceneObject* doneIndicator = nullptr;

  TimerUI* BuildingTimerUI() const { return buildingTimerUI; }
  SceneObject* DoneIndicator() const override { return doneIndicator; }

  void Init(Building* building) override;
  void UpdateInfo(Building* building) override;
  void SetPlateShown(bool shown) override;
  void SetTimerTime(std::uint64_t seconds) override;
  void SetTimerFill(float fill) override;
  void HideTimer() override;

 private:
  // The build timer, switched on when it is off; null without one.
  TimerUI* ShownTimer();
};

}  // namespace stk
