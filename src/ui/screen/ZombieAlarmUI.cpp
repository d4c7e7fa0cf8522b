/*
 * Keeps a label in step with whether enemies are in the town, asking again on each update.
 */
#include "ui/screen/ZombieAlarmUI.h"

#include "defence/EnemiesManager.h"
#include "gameloop/GameScript.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace stk {

STK_REGISTER_COMPONENT(ZombieAlarmUI)

void ZombieAlarmUI::Reflect(TypeBuilder<ZombieAlarmUI>& t) {
  t.Field("label", &ZombieAlarmUI::label)
      .Field("atWallsText", &ZombieAlarmUI::atWallsText)
      .Field("inTownText", &ZombieAlarmUI::inTownText);
}

// Without a game, a holder object or an EnemiesManager the answer is no, so the label shows
// atWallsText.
bool ZombieAlarmUI::ZombieInTown() {
  GameScript* game = GameScript::Instance;
  SceneObject* holder = game ? game->EnemiesManager : nullptr;
  auto* enemies = holder ? holder->GetComponent<EnemiesManager>() : nullptr;
  return enemies && enemies->InTownCount() > 0;
}

void ZombieAlarmUI::Refresh() {
  if (!label) return;
  const std::string& shown = ZombieInTown() ? inTownText : atWallsText;
  // Refresh runs on every update, so the text is compared first and set only when it changes.
  if (label->text != shown) label->SetText(shown);
}

}  // namespace stk
