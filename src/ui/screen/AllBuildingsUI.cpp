/*
 * Keeps one line per building of the game and shows them on a panel together with the citizen
 * count. Init hides the panel, clears out the preview lines, starts a routine that polls for free
 * workers and subscribes to the citizen manager's count. The lines are copied from a template
 * once, at Start or at the first Show if that comes sooner, and Show then decides which of them
 * are visible.
 */
#include "ui/screen/AllBuildingsUI.h"

#include "buildings/Building.h"
#include "buildings/ICitizenManager.h"
#include "gameloop/GameScript.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "population/CitizenManager.h"
#include "ui/screen/BuildingLineUI.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/PanelFeedback.h"
#include "ui/screen/TasksUI.h"

namespace stk {

STK_REGISTER_COMPONENT(AllBuildingsUI)

using F = PanelFeedback;

void AllBuildingsUI::Reflect(TypeBuilder<AllBuildingsUI>& t) {
  t.Field("mainPanel", &AllBuildingsUI::mainPanel)
      .Field("showBtn", &AllBuildingsUI::showBtn)
      .Field("canAddIndicator", &AllBuildingsUI::canAddIndicator)
      .Field("lineTemplate", &AllBuildingsUI::lineTemplate)
      .Field("linesRoot", &AllBuildingsUI::linesRoot)
      .Field("totalCitizensCount", &AllBuildingsUI::totalCitizensCount)
      .Method("Show", &AllBuildingsUI::Show)
      .Method("Hide", &AllBuildingsUI::Hide)
      .Method("SetTotalCitizensCount", &AllBuildingsUI::SetTotalCitizensCount);
}

bool AllBuildingsUI::IsShowing() const { return mainPanel && mainPanel->ActiveInHierarchy(); }

// The game holds the citizen manager as a scene object, so the component is looked up on each
// call; a missing link gives null.
static CitizenManager* Manager() {
  GameScript* game = GameScript::Instance;
  SceneObject* o = game ? game->CitizenManager : nullptr;
  return o ? o->GetComponent<CitizenManager>() : nullptr;
}

void AllBuildingsUI::SetTasksButton(bool shown) {
  GameScript* game = GameScript::Instance;
  stk::GameUI* screen = GameUI::Of(game);
  SceneObject* tasks = screen ? screen->TasksUI : nullptr;
  auto* ui = tasks ? tasks->GetComponent<TasksUI>() : nullptr;
  if (ui && ui->ShowBtn()) ui->ShowBtn()->Object()->SetActive(shown);
}

void AllBuildingsUI::Init() {
  // Runs before _inited is set, so this first Hide makes no tap or sound.
  Hide();
  if (linesRoot) {
    // Lines placed at design time are only previews of the layout.
    std::vector<Transform*> children = linesRoot->GetTransform().Children();
    for (Transform* child : children) {
      if (lineTemplate && child->Object() == lineTemplate->Object()) {
        // The template may stand among the lines it lays out; it is copied, never listed.
        child->Object()->SetActive(false);
        continue;
      }
      Engine::Get().Destroy(child->Object());
    }
  }
  _inited = true;
  if (GameScript* game = GameScript::Instance) game->StartRoutine(C_Costil());
  // The zero test keeps a repeated Init from adding a second listener; the manager's id is kept so
  // that OnDestroy can find it again.
  if (CitizenManager* m = Manager(); m && _citizenListener == 0) {
    _citizenManagerId = m->Object()->Id();
    _citizenListener = m->OnCountChange.AddListener([this] { SetTotalCitizensCount(); });
  }
}

void AllBuildingsUI::OnDestroy() {
  if (_citizenListener == 0) return;
  // The manager may be destroyed before this panel, so it is looked up by id and not through a
  // stored pointer.
  SceneObject* o = Engine::Get().FindAlive(_citizenManagerId);
  if (auto* m = o ? o->GetComponent<CitizenManager>() : nullptr) {
    m->OnCountChange.RemoveListener(_citizenListener);
  }
}

// Polls once a second while the GameScript stays active, whether or not the panel is open, so the
// indicator is first set a second after Init.
Routine AllBuildingsUI::C_Costil() {
  GameScript* game = GameScript::Instance;
  while (game && game->IsActiveAndEnabled()) {
    co_await RealSeconds(1.0f);
    ICitizenManager* manager = game->Citizens();
    F::SetActive(canAddIndicator, manager && !manager->FreeWorkers().empty());
  }
}

void AllBuildingsUI::Start() { MakeLines(); }

void AllBuildingsUI::MakeLines() {
  GameScript* game = GameScript::Instance;
  // Without a game or a template the flag stays unset, so a later call can still build the lines.
  if (_linesMade || !game || !lineTemplate) return;
  _linesMade = true;
  for (Building* b : game->Buildings) {
    BuildingLineUI* line = Instantiate(lineTemplate, linesRoot);
    // Named after its building, so a line can be told from the others ("Farm/addCitizenBtn").
    if (b) line->Object()->SetName(b->Object()->Name());
    line->Init(b);
    BuildingLines.push_back(line);
  }
}

void AllBuildingsUI::Show() {
  MakeLines();  // opened before its first frame (a script at start-up)
  F::HideMenuButtons();
  SetTasksButton(false);
  F::SetInteractable(showBtn, false);
  for (BuildingLineUI* line : BuildingLines) {
    Building* b = line->CurrentBuilding();
    // Lines without a building or without worker slots are hidden; this is decided again at each
    // opening.
    line->Object()->SetActive(b && b->MaxCitizens() != 0);
  }
  SetTotalCitizensCount();
  F::SetActive(mainPanel, true);
  F::LightTap();
  F::Sound("OpenMenu");
}

void AllBuildingsUI::Hide() {
  // Until TutorDone holds, closing leaves the menu buttons as they are.
  if (F::TutorDone()) {
    F::RestoreMenuButtons();
    SetTasksButton(true);
  }
  F::SetInteractable(showBtn, true);
  F::SetActive(mainPanel, false);
  if (!_inited) return;
  F::LightTap();
  F::Sound("OpenMenu");
}

void AllBuildingsUI::SetTotalCitizensCount() {
  CitizenManager* m = Manager();
  F::SetText(totalCitizensCount, std::to_string(m ? m->TotalCitizensCount.Value() : 0));
}

}  // namespace stk
