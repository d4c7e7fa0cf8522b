/*
 * Builds a JSON picture of the level's interface for the state dump, so a script can tell what is
 * open, readable and pressable. A static initialiser hooks Register and Unregister into the
 * building panel's callbacks; Register adds the section, whose callback runs Build. Build starts
 * from the registered panel, the game's UI and the loaded scenes, and the helpers each fill one
 * part. They only read, and a missing object gives null, false or an empty container, so the keys
 * at the top level stay the same.
 */
#include "dump/PanelsDump.h"

#include <cmath>
#include <optional>

#include "buildings/Building.h"
#include "defence/Wall.h"
#include "gameloop/GameScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/core/Transform.h"
#include "platform/render/Pictures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "ui/screen/AllBuildingsUI.h"
#include "ui/screen/BuildingLineUI.h"
#include "ui/screen/BuildingUI.h"
#include "ui/screen/EndUI.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/MapUI.h"
#include "ui/screen/PanelFeedback.h"
#include "ui/screen/PassiveIncomeUI.h"
#include "ui/screen/SettingsUI.h"
#include "ui/screen/TownFallenUI.h"
#include "ui/screen/UpgradeLineUI.h"
#include "ui/screen/WallUI.h"
#include "ui/screen/WaveUI.h"
#include "ui/screen/ZombieAlarmUI.h"
#include "ui/tutor/TutorText.h"
#include "ui/world/WallHealthAllertUI.h"
#include "ui/world/WallsAllersManager.h"

namespace stk {

namespace {
// The building panel set up last, or null once it has gone. It is not owned, so Unregister has to
// clear it before the panel's memory goes.
BuildingUI* registered = nullptr;

bool Open(SceneObject* o) { return o && o->ActiveInHierarchy(); }

bool SettingsOpen() {
  for (const auto& scene : Engine::Get().Scenes().Loaded()) {
    for (SceneObject* root : scene->Roots()) {
      for (SettingsUI* s : root->GetComponentsInChildren<SettingsUI>(true)) {
        // The search takes in switched-off objects too, so finding the component proves nothing;
        // its root being active in the hierarchy decides.
        if (s->root && s->root->ActiveInHierarchy()) return true;
      }
    }
  }
  return false;
}

bool TownFallenShown() {
  for (const auto& scene : Engine::Get().Scenes().Loaded()) {
    for (SceneObject* root : scene->Roots()) {
      for (TownFallenUI* t : root->GetComponentsInChildren<TownFallenUI>(true)) {
        if (t->IsShown()) return true;
      }
    }
  }
  return false;
}

void AddButton(nlohmann::ordered_json& out, Button* b) {
  // Keyed by object name, so renaming a button in the scene changes the dump, and of two buttons
  // with one name the later value stands.
  if (b) out[b->Object()->Name()] = b->IsInteractable();
}

nlohmann::ordered_json Buttons(BuildingUI* p) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (Button* b : {p->buyBtn, p->closeBtn, p->AddCitizenBtn, p->RemoveCitizenBtn, p->stageUpBtn,
                    p->openStageUpPanelBtn}) {
    AddButton(out, b);
  }
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (UpgradeLineUI* line : p->UpgradeLines()) {
    // Hidden lines are left out, so a position counts shown lines only: with the second of three
    // hidden, entry 1 belongs to the third line.
    if (line->Object()->ActiveSelf() && line->UpgradeBtn()) {
      lines.push_back(line->UpgradeBtn()->IsInteractable());
    }
  }
  out["upgradeBtn"] = lines;
  return out;
}
// The overview's lines by building: shown, "workers/slots" and the two buttons.
nlohmann::ordered_json Lines(SceneObject* overview) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  auto* ui = overview ? overview->GetComponent<AllBuildingsUI>() : nullptr;
  if (!ui) return out;
  for (BuildingLineUI* line : ui->BuildingLines) {
    Building* b = line ? line->CurrentBuilding() : nullptr;
    if (!b) continue;
    nlohmann::ordered_json l;
    l["shown"] = line->Object()->ActiveSelf();
    // Null tells a line without a count text from one whose text is empty.
    l["count"] = line->countText ? nlohmann::ordered_json(line->countText->text) : nullptr;
    // False covers both a missing button and one that cannot be pressed; the same holds for the
    // next field.
    l["addCitizenBtn"] = line->addCitizenBtn && line->addCitizenBtn->IsInteractable();
    l["removeCitizenBtn"] = line->removeCitizenBtn && line->removeCitizenBtn->IsInteractable();
    out[b->slsName] = l;
  }
  return out;
}

// The alerts on broken walls: where a script finds one to tap, and which wall it marks.
nlohmann::ordered_json WallAlerts() {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  WallsAllersManager* manager = WallsAllersManager::Instance;
  if (!manager) return out;
  for (WallHealthAllertUI* a : manager->Object()->GetComponentsInChildren<WallHealthAllertUI>()) {
    if (!a->Object()->ActiveInHierarchy() || !a->MarkedWall()) continue;
    // The number is the section's Index, the same one the "walls" dump section gives as "index",
    // so a script can match an alert to its section's health.
    out.push_back({{"path", a->Object()->Path()}, {"wall", a->MarkedWall()->Index()}});
  }
  return out;
}

// Where the screen's widgets stand: every shown object up to six levels under a screen
// canvas, by path, as [x, y, width, height] in screen pixels (x, y the bottom-left corner)
// and the sorting order of its canvas, so a script can check that nothing overlaps, that
// everything stays on screen and which of two widgets draws on top. A text gives the
// rectangle its glyphs cover (larger than its widget when it overflows), so a number that
// runs out of its box shows.
void AddRects(nlohmann::ordered_json& out, SceneObject* o, int order, int depth) {
  // Nothing below an inactive object can be active in the hierarchy, so the whole branch ends
  // here.
  if (!o->ActiveInHierarchy()) return;
  // An object without a RectTransform gets no entry, but its children are still visited.
  if (auto* rt = o->GetComponent<RectTransform>()) {
    Rect r = rt->ScreenRect();
    if (auto* text = o->GetComponent<Text>()) {
      // A mirrored object has a negative scale; the glyph measurement is given its size only.
      const float scale = std::abs(o->GetTransform().LossyScale().y);
      // When no glyph rectangle comes back, the widget's own rectangle stays in r.
      if (std::optional<Rect> glyphs = TextMetrics::GlyphRect(*text, r, scale)) r = *glyphs;
    }
    out[o->Path()] = {r.x, r.y, r.width, r.height, order};
  }
  // The canvas root is depth 0, so objects at depth 6 are still recorded and their children are
  // not.
  if (depth == 6) return;
  for (Transform* child : o->GetTransform().Children()) {
    AddRects(out, child->Object(), order, depth + 1);
  }
}

nlohmann::ordered_json ScreenRects() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& scene : Engine::Get().Scenes().Loaded()) {
    for (SceneObject* root : scene->Roots()) {
      auto* canvas = root->GetComponent<Canvas>();
      // Only a canvas on a scene root starts a walk, and world-space canvases are skipped because
      // the rectangles are meant in screen pixels.
      if (canvas && canvas->IsScreenSpace()) AddRects(out, root, canvas->sortingOrder, 0);
    }
  }
  return out;
}

// The map's picture, the names on it and its wave timer, as a player would read them.
nlohmann::ordered_json MapView(MapUI* map) {
  // No map at all gives null, while a map without a picture or timer gives an object whose fields
  // are null.
  if (!map) return nullptr;
  nlohmann::ordered_json out;
  const PixelImage* picture = Pictures::Get(map->PictureId());
  out["picture"] = picture ? nlohmann::ordered_json{picture->width, picture->height}
                           : nlohmann::ordered_json(nullptr);
  auto labels = nlohmann::ordered_json::array();
  for (SceneObject* label : map->Labels()) {
    // Looks at the label's own switch, not its parents', so the names are listed even while the
    // map panel is closed.
    if (!label->ActiveSelf()) continue;
    Text* text = label->GetComponentInChildren<Text>(true);
    // A label without a text still adds an empty string, so the list keeps one entry for each
    // switched-on label.
    labels.push_back(text ? text->text : std::string());
  }
  out["labels"] = labels;
  Text* time = map->WaveUI ? map->WaveUI->text : nullptr;
  Image* fill = map->WaveUI ? map->WaveUI->fill : nullptr;
  out["waveText"] = time ? nlohmann::ordered_json(time->text) : nullptr;
  out["waveFill"] = fill ? nlohmann::ordered_json(fill->fillAmount) : nullptr;
  return out;
}

// What the zombie alarm says while it is shown, or null.
nlohmann::ordered_json ZombieAlarm(GameUI* ui) {
  SceneObject* alarm = ui ? ui->ZombieAllert : nullptr;
  if (!alarm || !alarm->ActiveInHierarchy()) return nullptr;
  auto* view = alarm->GetComponent<ZombieAlarmUI>();
  if (!view || !view->label) return nullptr;
  return view->label->text;
}

nlohmann::ordered_json Sounds() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [clip, count] : PanelFeedback::SoundsPlayed()) out[clip] = count;
  return out;
}

// The building panel tells when it is set up and when it goes.
[[maybe_unused]] const bool hooked = [] {
  // Assigned during static initialisation; the bool exists only to give that code something to
  // initialise.
  BuildingUI::OnPanelInit = &PanelsDump::Register;
  BuildingUI::OnPanelGone = &PanelsDump::Unregister;
  return true;
}();
}  // namespace

void PanelsDump::Register(BuildingUI* panel) {
  registered = panel;
  // The callback captures no panel and reads the registered one through Build, so it serves
  // whichever panel came last.
  StateDump::AddSection("panels", [] { return Build(); });
}

void PanelsDump::Unregister(BuildingUI* panel) {
  // When panel B registers before panel A goes, A's late call must not remove the section that now
  // serves B.
  if (registered != panel) return;
  registered = nullptr;
  StateDump::RemoveSection("panels");
}

nlohmann::ordered_json PanelsDump::Build() {
  nlohmann::ordered_json out;
  BuildingUI* p = registered;
  GameScript* game = GameScript::Instance;
  GameUI* ui = GameUI::Of(game);
  // A registered but closed panel gives null here, while "buttons" below is still filled from it;
  // read the two together.
  Building* shown = p && p->IsOpen() ? p->CurrentBuilding() : nullptr;
  out["building"] = shown ? nlohmann::ordered_json(shown->slsName) : nullptr;
  SceneObject* wallObject = ui ? ui->WallUI : nullptr;
  auto* wallUI = wallObject ? wallObject->GetComponent<WallUI>() : nullptr;
  Wall* wall = wallUI && wallUI->IsOpen() ? wallUI->CurrentWall() : nullptr;
  out["wall"] = wall ? nlohmann::ordered_json(wall->Index()) : nullptr;
  // Without a game UI this and the similar flags are false, so false alone does not prove that a
  // level is running with the panel closed.
  out["allBuildings"] = ui && GameUI::PanelOpen(ui->AllBuildingsUI);
  out["production"] = ui && GameUI::PanelOpen(ui->ProductionUI);
  out["map"] = ui && ui->MapUI && Open(ui->MapUI->Object());
  out["mapView"] = MapView(ui ? ui->MapUI : nullptr);
  out["tasks"] = ui && GameUI::PanelOpen(ui->TasksUI);
  out["settings"] = SettingsOpen();
  out["passiveIncome"] = ui && ui->PassiveIncomeUI && Open(ui->PassiveIncomeUI->Object());
  out["end"] = ui && ui->EndUI && Open(ui->EndUI->Object());
  out["townFallen"] = TownFallenShown();
  out["zombieAlarm"] = ZombieAlarm(ui);
  out["menuButtons"] = ui && Open(ui->MenuButtonsRoot);
  out["buttons"] = p ? Buttons(p) : nlohmann::ordered_json::object();
  out["lines"] = Lines(ui ? ui->AllBuildingsUI : nullptr);
  out["wallAlerts"] = WallAlerts();
  out["sounds"] = Sounds();
  out["screen"] = ScreenRects();
  out["tutorText"] = TutorText::Instance && TutorText::Instance->IsShown()
                         ? nlohmann::ordered_json(TutorText::Instance->Shown())
                         : nullptr;
  return out;
}

}  // namespace stk
