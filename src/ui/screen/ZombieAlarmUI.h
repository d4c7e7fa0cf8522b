#pragma once
// The zombie alarm under the wave timer, shown while a wave is on: it tells whether the
// zombies are still outside, at the walls, or whether one has come into the town.
#include <string>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Text;

class ZombieAlarmUI : public Component {
  STK_COMPONENT(ZombieAlarmUI)

 public:
  static void Reflect(TypeBuilder<ZombieAlarmUI>& t);

  Text* label = nullptr;
  std::string atWallsText = "ZOMBIES AT THE WALLS!";
  std::string inTownText = "ZOMBIES IN TOWN!";

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  // Puts the text that is true now into the label.
  void Refresh();
  // Whether a zombie of the level's wave stands inside the walls.
  static bool ZombieInTown();
};

}  // namespace stk
