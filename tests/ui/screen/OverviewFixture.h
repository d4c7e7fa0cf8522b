#pragma once
// The buildings overview in the small level, with a sound player for the panels' clips:
// the fixture of the overview's tests and of the dump of its lines.
#include <string>

#include "audio/AudioController.h"
#include "audio/AudioData.h"
#include "core/MainScript.h"
#include "level/LevelTestScene.h"
#include "ui/screen/AllBuildingsUI.h"
#include "ui/screen/BuildingLineUI.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/PanelFeedback.h"

namespace stk::test {

// The overview with its line template and a preview line laid out among the lines, and a
// sound player with the panels' clips so that their sounds can be counted.
inline constexpr const char* kOverview = R"(,
  { "name": "Overview", "components": { "AllBuildingsUI": {
      "mainPanel": "@Overview/Panel", "showBtn": "@Overview/showBtn#Button",
      "lineTemplate": "@Overview/Panel/Lines/Line#BuildingLineUI",
      "linesRoot": "@Overview/Panel/Lines" } },
    "children": [
      { "name": "showBtn", "components": { "Button": {} } },
      { "name": "Panel", "children": [ { "name": "Lines", "children": [
        { "name": "Line", "components": { "BuildingLineUI": {
            "countText": "@Overview/Panel/Lines/Line/Count#Text",
            "addCitizenBtn": "@Overview/Panel/Lines/Line/addCitizenBtn#Button",
            "removeCitizenBtn": "@Overview/Panel/Lines/Line/removeCitizenBtn#Button" } },
          "children": [ { "name": "Count", "components": { "Text": {} } },
                        { "name": "addCitizenBtn", "components": { "Button": {} } },
                        { "name": "removeCitizenBtn", "components": { "Button": {} } } ] },
        { "name": "Preview" } ] } ] } ] },
  { "name": "Menu" },
  { "name": "Audio", "components": { "AudioData": { "Sounds": {
      "ButtonClick": "button_click", "FailInteraction": "fail_interaction",
      "OpenMenu": "open_menu" } } },
    "children": [ { "name": "Player", "components": { "AudioSource": {}, "AudioController": {} } } ] }
)";

class AllBuildingsUITest : public LevelTest {
 protected:
  void Open() {
    store->SetInt("1_farm_stage", 1);
    LoadLevel(kOverview);
    MainScript::Instance->AudioData = Find<AudioData>("Audio");
    MainScript::Instance->SoundsController = Find<AudioController>("Audio/Player");
    GameUI::Of(game)->MenuButtonsRoot = FindObject("Menu");
    PanelFeedback::ResetSoundsPlayed();
    haptics->ResetCounts();
    ui = Find<AllBuildingsUI>("Overview");
    ui->Init();
    Frames(2);  // the lines are made before the overview's first frame
  }
  BuildingLineUI* Line(const std::string& building) {
    return Find<BuildingLineUI>("Overview/Panel/Lines/" + building);
  }
  int Sounds(const std::string& clip) {
    auto it = PanelFeedback::SoundsPlayed().find(clip);
    return it == PanelFeedback::SoundsPlayed().end() ? 0 : it->second;
  }

  AllBuildingsUI* ui = nullptr;
};

}  // namespace stk::test
