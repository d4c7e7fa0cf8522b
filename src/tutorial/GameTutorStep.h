#pragma once
// The steps of the first-play tutorial, in the order they are played.
#include "platform/reflect/TypeBuilder.h"

namespace stk {

enum class GameTutorStep {
  ClickOnFirstBuilding = 0,
  BuyFirstBuilding = 1,
  UpgradeFirstBuilding = 2,
  ClickOnSecondBuilding = 3,
  BuySecondBuilding = 4,
  AddCitizen = 5,
  ClickOn3Building = 6,
  Buy3Building = 7,
  ClickOn4Building = 8,
  Buy4Building = 9,
  AddCitizenTo4 = 10,
  End = 11
};
STK_ENUM(GameTutorStep, "ClickOnFirstBuilding", "BuyFirstBuilding", "UpgradeFirstBuilding",
         "ClickOnSecondBuilding", "BuySecondBuilding", "AddCitizen", "ClickOn3Building",
         "Buy3Building", "ClickOn4Building", "Buy4Building", "AddCitizenTo4", "End")

}  // namespace stk
