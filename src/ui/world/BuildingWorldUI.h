#pragma once
// The plate over a building: its icon, its stage as a level, the build timer and the
// "ready to be raised" marker.
#include <string>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/world/TimerUI.h"

namespace stk {

class Building;

class BuildingWorldUI : public Component {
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
  SceneObject* DoneIndicator() const { return doneIndicator; }

  void Init(Building* building);
  void UpdateInfo(Building* building);
};

}  // namespace stk
