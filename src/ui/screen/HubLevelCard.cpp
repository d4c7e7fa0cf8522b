/*
 * Turns stored progress into the texts and icons of a level card. Refresh reads the stages through
 * Stage, lets Compose build the lines without touching the scene, keeps them in _shown and copies
 * them to the widgets. The state dump reads the same _shown, so it reports what the card was last
 * given.
 */
#include "ui/screen/HubLevelCard.h"

#include "core/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace stk {

STK_REGISTER_COMPONENT(HubLevelCard)

namespace {
constexpr const char* kDumpSection = "hub";

// Every label is optional; a card may leave some out.
void SetText(Text* text, const std::string& value) {
  if (text) text->text = value;
}
}  // namespace

void HubLevelCard::Reflect(TypeBuilder<HubLevelCard>& t) {
  t.Field("level", &HubLevelCard::level)
      .Field("townHall", &HubLevelCard::townHall)
      .Field("buildings", &HubLevelCard::buildings)
      .Field("title", &HubLevelCard::title)
      .Field("status", &HubLevelCard::status)
      .Field("hall", &HubLevelCard::hall)
      .Field("built", &HubLevelCard::built)
      .Field("playLabel", &HubLevelCard::playLabel)
      .Field("doneIcon", &HubLevelCard::doneIcon)
      .Field("openIcon", &HubLevelCard::openIcon);
}

void HubLevelCard::Awake() {
  Refresh();
  // The callback holds this and reads _shown at dump time, so later refreshes are included.
  // OnDestroy has to remove the section, or the callback would outlive the card.
  StateDump::AddSection(kDumpSection, [this] {
    return nlohmann::ordered_json{{"title", _shown.title}, {"status", _shown.status},
                                  {"hall", _shown.hall},   {"built", _shown.built},
                                  {"play", _shown.play},   {"done", _shown.done}};
  });
}

void HubLevelCard::OnDestroy() { StateDump::RemoveSection(kDumpSection); }

// A missing key is a building not built yet; an entry that is not a whole number, or a
// negative one, counts the same rather than showing nonsense.
int HubLevelCard::Stage(const std::string& saveName) const {
  PreferenceStore* store = Engine::Get().Service<PreferenceStore>();
  if (!store || saveName.empty()) return 0;
  // Level 1 and the name "townhall" give the key "1_townhall_stage".
  std::optional<int> stage = store->GetInt(std::to_string(level) + "_" + saveName + "_stage");
  return stage && *stage > 0 ? *stage : 0;
}

HubLevelCard::Lines HubLevelCard::Compose(int level, int levelsEnded, int hallStage, int builtCount,
                                          int buildingCount) {
  Lines l;
  l.title = "LEVEL " + std::to_string(level);
  // For levelsEnded, 0 reads "Not finished yet", 1 reads "once" and 3 reads "3 times"; only the
  // first leaves done false.
  l.done = levelsEnded > 0;
  if (!l.done)
    l.status = "Not finished yet";
  else
    l.status = levelsEnded == 1 ? "Played to the end once"
                                : "Played to the end " + std::to_string(levelsEnded) + " times";
  l.hall = hallStage > 0 ? "Town hall: stage " + std::to_string(hallStage) : "Town hall: not built";
  l.built =
      "Buildings built: " + std::to_string(builtCount) + " of " + std::to_string(buildingCount);
  // Only builtCount decides the label. A town hall stage above zero does not change it unless the
  // hall is also among the counted buildings.
  l.play = builtCount > 0 ? "BACK TO TOWN" : "PLAY";
  return l;
}

void HubLevelCard::Refresh() {
  SaveData* save = SaveData::Instance;
  // This count is not keyed by level, unlike the stages. Without a save it is 0, and the card
  // reads as unfinished.
  int ended = save ? save->LevelsPassed.Value() : 0;
  int builtCount = 0;
  // With 12 names of which 3 have a stage above zero, the line reads "3 of 12".
  for (const std::string& name : buildings)
    if (Stage(name) > 0) ++builtCount;
  _shown = Compose(level, ended, Stage(townHall), builtCount, static_cast<int>(buildings.size()));
  SetText(title, _shown.title);
  SetText(status, _shown.status);
  SetText(hall, _shown.hall);
  SetText(built, _shown.built);
  SetText(playLabel, _shown.play);
  if (doneIcon) doneIcon->SetActive(_shown.done);
  if (openIcon) openIcon->SetActive(!_shown.done);
}

}  // namespace stk
