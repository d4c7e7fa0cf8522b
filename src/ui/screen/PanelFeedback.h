#pragma once
// The feel of the level panels: a light tap with a click for what worked, the warning pattern
// with the failure sound for what was refused, and null-safe widget setters so that a panel
// whose layout leaves a widget out still works.
#include <map>
#include <string>

namespace stk {

class AudioClip;
class Button;
class SceneObject;
class Text;

class PanelFeedback {
 public:
  static void LightTap();
  static void Warning();
  // A clip of the sound catalogue ("ButtonClick", "FailInteraction", "OpenMenu", ...).
  static void Sound(const std::string& clip);
  // How often each catalogue sound reached the sound player from a panel, by clip name, so
  // that a headless run can tell a refusal's sound from an accepted click's.
  static const std::map<std::string, int>& SoundsPlayed();
  static void ResetSoundsPlayed();
  static void PlayClip(const AudioClip& clip);
  // Light tap and "ButtonClick".
  static void Accepted();
  // Warning pattern and "FailInteraction".
  static void Refused();
  static bool TutorDone();
  // Menu buttons of the level screen: hidden when a full panel opens, shown again on closing
  // only once the tutorial is done (the tutorial shows them itself at its end).
  static void HideMenuButtons();
  static void RestoreMenuButtons();

  static void SetText(Text* field, const std::string& value);
  static void SetInteractable(Button* button, bool on);
  static void SetActive(SceneObject* object, bool on);
};

}  // namespace stk
