#include "actors/CombatSounds.h"

#include "core/MainScript.h"
#include "audio/AudioController.h"
#include "audio/AudioData.h"

namespace stk {

void CombatSounds::PlayRand(AudioController* controller, List list) {
  MainScript* main = MainScript::Instance;
  if (!controller || !main || !main->AudioData) return;
  controller->PlayRand(main->AudioData->Sounds.*list);
}

}  // namespace stk
