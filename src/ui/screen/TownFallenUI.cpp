#include "ui/screen/TownFallenUI.h"

#include "core/IAppScreen.h"
#include "core/MainScript.h"
#include "gameloop/GameScript.h"
#include "platform/core/SceneObject.h"
#include "ui/screen/PanelFeedback.h"

namespace stk {

STK_REGISTER_COMPONENT(TownFallenUI)

namespace {
// The application's buttons over the level are covered while the message is up.
void Cover(const void* holder, bool covered) {
  MainScript* main = MainScript::Instance;
  if (IAppScreen* screen = main ? main->Screen() : nullptr) screen->CoverForModal(holder, covered);
}
}  // namespace

void TownFallenUI::Reflect(TypeBuilder<TownFallenUI>& t) {
  t.Field("panel", &TownFallenUI::panel)
      .Method("Show", &TownFallenUI::Show)
      .Method("Hide", &TownFallenUI::Hide);
}

void TownFallenUI::Awake() { PanelFeedback::SetActive(panel, false); }

void TownFallenUI::Start() {
  _game = GameScript::Instance;
  if (!_game) return;
  _listener = _game->OnAllCitizensDied.AddListener([this] { Show(); });
}

void TownFallenUI::OnDestroy() {
  Cover(this, false);
  // Only from the game loop listened to, while it is still the level's: another level's
  // loop may hand out the same listener number.
  if (_game && _game == GameScript::Instance) _game->OnAllCitizensDied.RemoveListener(_listener);
  _game = nullptr;
}

void TownFallenUI::Show() {
  if (!panel) return;
  panel->SetActive(true);
  Cover(this, true);
  PanelFeedback::Warning();
  PanelFeedback::Sound("OpenMenu");
}

void TownFallenUI::Hide() {
  PanelFeedback::SetActive(panel, false);
  Cover(this, false);
  PanelFeedback::Accepted();
}

bool TownFallenUI::IsShown() const { return panel && panel->ActiveSelf(); }

}  // namespace stk
