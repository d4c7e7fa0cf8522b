/*
 * Walks a scene and appends a message for each missing indicator reference or picture, gathering
 * faults rather than stopping at the first. Check goes in passes: first the citizens and enemies
 * that must point at an indicator, then the bubbles and bars themselves, then the need sprites on
 * MainScript. A static initializer hands Check to SceneFile as a validator, so nothing here calls
 * it directly.
 */
#include "ui/world/IndicatorSceneCheck.h"

#include "core/MainScript.h"
#include "defence/Enemy.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneWalk.h"
#include "platform/core/TypeInfo.h"
#include "platform/reflect/SceneFile.h"
#include "platform/ui/Image.h"
#include "population/Citizen.h"
#include "ui/world/CitizenUI.h"
#include "ui/world/HealthUI.h"

namespace stk {

namespace {

// An image an indicator draws with: set, and (for a picture rather than a plain bar)
// showing a sprite of the atlas.
void NeedImage(const Image* image, bool needsSprite, const std::string& at, const char* field,
               const char* what, std::vector<std::string>& errors) {
  if (!image) {
    errors.push_back(at + ": " + field + ": names no image; " + what);
  } else if (needsSprite && !HasSprite(image->sprite)) {
    // Reached only when the image exists, so one field yields at most one message.
    errors.push_back(at + ": " + field + ": @" + image->Object()->Path() + " shows no sprite; " +
                     what);
  }
}

// Initializing this constant is what registers the validator; its value is never read, hence
// maybe_unused.
[[maybe_unused]] const bool registered = [] {
  SceneFile::AddValidator("indicators", &IndicatorSceneCheck::Check);
  return true;
}();

}  // namespace

void IndicatorSceneCheck::Check(Scene& scene, std::vector<std::string>& errors,
                                const std::string& file) {
  ForEachInScene<Citizen>(scene, WalkTemplates::Yes, [&](Citizen& citizen) {
    if (!citizen.citizenUI) {
      errors.push_back(WhereInScene(file, citizen) +
                       ": citizenUI: has no need bubble; hunger, sleep and stays would not show");
    }
    if (!citizen.healthUI) {
      errors.push_back(WhereInScene(file, citizen) +
                       ": healthUI: has no health bar; its wounds would not show");
    }
  });
  ForEachInScene<Enemy>(scene, WalkTemplates::Yes, [&](Enemy& enemy) {
    if (!enemy.healthUI) {
      errors.push_back(WhereInScene(file, enemy) +
                       ": healthUI: has no health bar; its wounds would not show");
    }
  });
  // Bubbles are checked in their own right, whether or not a citizen points at them.
  ForEachInScene<CitizenUI>(scene, WalkTemplates::Yes, [&](CitizenUI& bubble) {
    const std::string at = WhereInScene(file, bubble);
    // No sprite is demanded of the icon, because CitizenUI::Set supplies it at run time.
    NeedImage(bubble.iconImage, false, at, "iconImage", "the bubble could not show a need", errors);
    NeedImage(bubble.fillImage, true, at, "fillImage",
              "the bubble could not show a stay filling up", errors);
  });
  ForEachInScene<HealthUI>(scene, WalkTemplates::Yes, [&](HealthUI& bar) {
    // Only the fill is required: HealthUI works without its text and trailing image.
    NeedImage(bar.fillImage, false, WhereInScene(file, bar), "fillImage",
              "the bar could not show health", errors);
  });
  // The bubble tells hunger from sleep by its picture alone.
  ForEachInScene<MainScript>(scene, WalkTemplates::Yes, [&](MainScript& main) {
    const std::string at = WhereInScene(file, main);
    if (!HasSprite(main.HungerSprite)) errors.push_back(at + ": HungerSprite: names no sprite");
    if (!HasSprite(main.SleepSprite)) errors.push_back(at + ": SleepSprite: names no sprite");
    // Compared only when hunger has a sprite, so two missing sprites give just the two messages
    // above and are not also reported as the same picture.
    if (HasSprite(main.HungerSprite) && main.HungerSprite == main.SleepSprite) {
      errors.push_back(
          at + ": SleepSprite: is the hunger picture too; a bubble could not tell them apart");
    }
  });
}

}  // namespace stk
