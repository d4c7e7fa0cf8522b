/*
 * Feeds small scene texts to the indicator check and compares the complete list of messages it
 * returns. Each test goes through CheckText, which loads the text into a fresh engine, runs the
 * check and hands back the errors. The lists are compared whole, so wording, order and the absence
 * of extra messages all count.
 */
#include "ui/world/IndicatorSceneCheck.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/reflect/SceneFile.h"

namespace stk::test {
namespace {

// A text that does not load fails the test through EXPECT_TRUE but does not stop it, so the check
// runs only when there is a scene; otherwise the returned list is empty.
std::vector<std::string> CheckText(const std::string& text) {
  Engine::Reset();
  auto r = SceneFile::LoadText(text, "Level_X.json");
  EXPECT_TRUE(r.scene) << (r.errors.empty() ? "" : r.errors[0]);
  std::vector<std::string> errors;
  if (r.scene) IndicatorSceneCheck::Check(*r.scene, errors, "Level_X.json");
  // The messages are plain strings, so they outlive this second reset.
  Engine::Reset();
  return errors;
}

// A citizen with a bubble and a bar that both have their pictures passes; one without
// either, a bubble with no icon or a ring without its sprite, and bars without their fill
// are each named with the field that lacks.
TEST(IndicatorSceneCheckTest, RefusesBubblesAndBarsWithoutTheirPictures) {
  auto errors = CheckText(R"({ "objects": [
      { "name": "Loose", "components": { "HealthUI": {} } } ],
    "templates": [
      { "name": "Good", "components": { "Citizen": { "citizenUI": "@Good/B#CitizenUI",
          "healthUI": "@Good/H#HealthUI" } },
        "children": [
          { "name": "B", "components": { "CitizenUI": { "iconImage": "@Good/B/I#Image",
              "fillImage": "@Good/B/R#Image" } },
            "children": [ { "name": "I", "components": { "Image": {} } },
                          { "name": "R", "components": { "Image": { "sprite": "Ring" } } } ] },
          { "name": "H", "components": { "HealthUI": { "fillImage": "@Good/H/F#Image" } },
            "children": [ { "name": "F", "components": { "Image": {} } } ] } ] },
      { "name": "Bare", "components": { "Citizen": {} } },
      { "name": "Blank", "components": { "Citizen": { "citizenUI": "@Blank/B#CitizenUI",
          "healthUI": "@Blank/H#HealthUI" } },
        "children": [
          { "name": "B", "components": { "CitizenUI": { "fillImage": "@Blank/B/R#Image" } },
            "children": [ { "name": "R", "components": { "Image": {} } } ] },
          { "name": "H", "components": { "HealthUI": {} } } ] },
      { "name": "Zombie", "components": { "Enemy": {} } } ] })");
  // Grouped by component, not by object: citizens and enemies first, then bubbles, then bars.
  // Among the bars, Loose from the objects precedes Blank from the templates. Good adds no line.
  std::vector<std::string> expected = {
      "Level_X.json: @Bare#Citizen: citizenUI: has no need bubble; hunger, sleep and stays would "
      "not show",
      "Level_X.json: @Bare#Citizen: healthUI: has no health bar; its wounds would not show",
      "Level_X.json: @Zombie#Enemy: healthUI: has no health bar; its wounds would not show",
      "Level_X.json: @Blank/B#CitizenUI: iconImage: names no image; the bubble could not show a "
      "need",
      "Level_X.json: @Blank/B#CitizenUI: fillImage: @Blank/B/R shows no sprite; the bubble could "
      "not show a stay filling up",
      "Level_X.json: @Loose#HealthUI: fillImage: names no image; the bar could not show health",
      "Level_X.json: @Blank/H#HealthUI: fillImage: names no image; the bar could not show health",
  };
  EXPECT_EQ(errors, expected);
}

TEST(IndicatorSceneCheckTest, HungerAndSleepNeedTwoPictures) {
  auto errors = CheckText(R"({ "objects": [
      { "name": "Same", "components": { "MainScript": { "HungerSprite": "Hunger", "SleepSprite": "Hunger" } } },
      { "name": "None", "components": { "MainScript": { "SleepSprite": "Sleep" } } } ] })");
  // Same names Hunger twice and is reported once, under SleepSprite. None has only a sleep
  // picture, so it gets the missing-sprite message and no complaint about equal pictures.
  std::vector<std::string> expected = {
      "Level_X.json: @Same#MainScript: SleepSprite: is the hunger picture too; a bubble could not "
      "tell them apart",
      "Level_X.json: @None#MainScript: HungerSprite: names no sprite",
  };
  EXPECT_EQ(errors, expected);
}

}  // namespace
}  // namespace stk::test
