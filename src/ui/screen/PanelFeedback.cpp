/*
 * Gives the level's panels shared static helpers for taps, sounds, menu buttons and widget
 * changes. Accepted and Refused each pair one haptic with one catalogue sound, and that sound goes
 * through Sound, which also keeps the play count. Services and screens are looked up on each call,
 * so a helper does nothing while its target is absent.
 */
#include "ui/screen/PanelFeedback.h"

#include "audio/AudioController.h"
#include "core/MainScript.h"
#include "core/SaveData.h"
#include "gameloop/GameScript.h"
#include "gameloop/LevelMedia.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/screen/GameUI.h"

namespace stk {

void PanelFeedback::LightTap() { LevelMedia::LightTap(); }

void PanelFeedback::Warning() {
  if (Haptics* h = Engine::Get().Service<Haptics>()) h->WarningPattern();
}

namespace {
// A static inside the function is built on first use, so the count does not depend on the order in
// which globals are set up.
std::map<std::string, int>& Played() {
  static std::map<std::string, int> played;
  return played;
}
}  // namespace

void PanelFeedback::Sound(const std::string& clip) {
  // A clip is counted only when the player reports success, so a sound that was turned down leaves
  // no entry.
  if (LevelMedia::PlayUISound(clip)) ++Played()[clip];
}

const std::map<std::string, int>& PanelFeedback::SoundsPlayed() { return Played(); }

void PanelFeedback::ResetSoundsPlayed() { Played().clear(); }

// Clips played this way bypass Sound and do not appear in SoundsPlayed.
void PanelFeedback::PlayClip(const AudioClip& clip) {
  MainScript* main = MainScript::Instance;
  if (main && main->SoundsController) main->SoundsController->Play(clip, false);
}

void PanelFeedback::Accepted() {
  LightTap();
  Sound("ButtonClick");
}

void PanelFeedback::Refused() {
  Warning();
  Sound("FailInteraction");
}

bool PanelFeedback::TutorDone() {
  return SaveData::Instance && SaveData::Instance->TutorGameDone.Value();
}

static SceneObject* MenuButtons() {
  GameScript* game = GameScript::Instance;
  return game && game->GameUI ? game->GameUI->MenuButtons() : nullptr;
}

void PanelFeedback::HideMenuButtons() { SetActive(MenuButtons(), false); }

// Before the tutorial is done this leaves the buttons hidden, even after a HideMenuButtons call.
void PanelFeedback::RestoreMenuButtons() {
  if (TutorDone()) SetActive(MenuButtons(), true);
}

void PanelFeedback::SetText(Text* field, const std::string& value) {
  if (field) field->SetText(value);
}

void PanelFeedback::SetInteractable(Button* button, bool on) {
  if (button) button->SetInteractable(on);
}

void PanelFeedback::SetActive(SceneObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace stk
