/*
 * Plays the tutorial as a chain of coroutines: Start launches the first step, C_StartState shows
 * prompts and polls the buildings and the panel until the goal of the step is met, and Next starts
 * the following step, until End stores the completion. A restart begins at the first step again,
 * as _currentStep is not saved here. The steps share the global time scale, which has to be back
 * at 1 whenever construction or the arrival of citizens is waited for.
 */
#include "tutorial/GameTutor.h"

#include "buildings/Building.h"
#include "buildings/ICitizenManager.h"
#include "core/SaveData.h"
#include "gameloop/GameScript.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "tutorial/ITutorOverlays.h"

namespace stk {

STK_REGISTER_COMPONENT(GameTutor)

GameTutor* GameTutor::Instance = nullptr;

namespace {

constexpr glm::vec2 kTextSize{450, 200};
constexpr glm::vec2 kAbove{0.5f, -1.0f};
constexpr glm::vec2 kAboveLeft{1.0f, -1.0f};
constexpr glm::vec2 kCentred{0.5f, 0.5f};

// The instance whose Dump the "tutorial" section calls. OnDestroy compares against it, so that an
// older instance cannot remove the section of a newer one.
GameTutor* dumped = nullptr;

glm::vec3 WorldPos(const Building* b) { return b->GetTransform().Position(); }

}  // namespace

void GameTutor::Reflect(TypeBuilder<GameTutor>& t) {
  t.Field("firstBuilding", &GameTutor::firstBuilding)
      .Field("secondBuilding", &GameTutor::secondBuilding)
      .Field("thirdBuilding", &GameTutor::thirdBuilding)
      .Field("fourthBuilding", &GameTutor::fourthBuilding);
}

void GameTutor::Awake() {
  dumped = this;
  StateDump::AddSection("tutorial", [this] { return Dump(); });
}

// A tutorial switched off or unloaded while a prompt waits must not leave the game frozen.
void GameTutor::OnDisable() {
  if (_running) Time::SetTimeScale(1);
}

void GameTutor::OnDestroy() {
  if (_running) Time::SetTimeScale(1);
  if (Instance == this) Instance = nullptr;
  if (dumped == this) {
    StateDump::RemoveSection("tutorial");
    dumped = nullptr;
  }
}

namespace {
ITutorOverlays* Overlays() { return ITutorOverlays::Current(); }
}  // namespace

void GameTutor::Start() {
  // A finished tutorial disables itself before _running is set, so OnDisable leaves the time scale
  // alone.
  if (SaveData::Instance && SaveData::Instance->TutorGameDone.Value()) {
    Instance = nullptr;
    SetEnabled(false);
    return;
  }
  Instance = this;
  _running = true;
  if (!Overlays() || !Overlays()->Panel())
    Log::Error("Tutorial without a building panel to point at [!!!]", this);
  // The menu buttons stay hidden until ShowEnd brings them back.
  SetMenuButtons(false);
  StartStep(GameTutorStep::ClickOnFirstBuilding);
}

nlohmann::ordered_json GameTutor::Dump() const {
  return {{"active", _running},
          {"step", std::string(EnumName(_currentStep))},
          {"timeScale", Time::TimeScale()}};
}

void GameTutor::SetMenuButtons(bool shown) const {
  GameScript* game = GameScript::Instance;
  SceneObject* root = game && game->GameUI ? game->GameUI->MenuButtons() : nullptr;
  if (root) root->SetActive(shown);
}

void GameTutor::StartStep(GameTutorStep step) {
  // One step runs at a time: the routine of the former step is stopped here, even when that
  // routine is the caller.
  StopAllRoutines();
  StartRoutine(C_StartState(step));
}

void GameTutor::Next() {
  // Relies on consecutive enum values: AddCitizen, 5, leads to ClickOn3Building, 6. End has no
  // successor, and its branch in C_StartState returns before reaching Next.
  StartStep(static_cast<GameTutorStep>(static_cast<int>(_currentStep) + 1));
}

Building* GameTutor::StepBuilding(GameTutorStep step) const {
  switch (step) {
    case GameTutorStep::ClickOnFirstBuilding:
    case GameTutorStep::BuyFirstBuilding:
    case GameTutorStep::UpgradeFirstBuilding:
      return firstBuilding;
    case GameTutorStep::ClickOnSecondBuilding:
    case GameTutorStep::BuySecondBuilding:
    case GameTutorStep::AddCitizen:
      return secondBuilding;
    case GameTutorStep::ClickOn3Building:
    case GameTutorStep::Buy3Building:
      return thirdBuilding;
    // Covers ClickOn4Building, Buy4Building and AddCitizenTo4; C_StartState deals with End and
    // out-of-range values before it asks for a building.
    default:
      return fourthBuilding;
  }
}

// ---- overlays ----

void GameTutor::HideOverlays() {
  if (ITutorOverlays* o = Overlays()) {
    o->HideFade();
    o->HideText();
    o->HideHand();
  }
}

void GameTutor::Point(glm::vec3 pos, bool isWorld) {
  if (ITutorOverlays* o = Overlays()) o->PointHand(pos, isWorld, HandState::Clicking, 0);
}

void GameTutor::Prompt(TutorButton at, glm::vec2 frame, const std::string& text, glm::vec2 textSize,
                       glm::vec2 pivot, bool hand) {
  ITutorOverlays* o = Overlays();
  if (!o) return;
  // The position is that of a panel button, hence isWorld is false for all three overlays, whereas
  // ShowOpenPrompt points at the building's own place in the world.
  glm::vec3 pos = o->ButtonPos(at);
  o->ShowFade(pos, false, frame);
  o->ShowText(text, pos, false, textSize, pivot);
  if (hand) {
    Point(pos, false);
  } else {
    // Removes a hand left by an earlier prompt, since a text that only asks for patience has
    // nothing to press.
    o->HideHand();
  }
}

void GameTutor::ShowOpenPrompt(const Building* b) {
  glm::vec3 pos = WorldPos(b);
  if (ITutorOverlays* o = Overlays()) {
    o->ShowFade(pos, true, {500, 500});
    o->ShowText("OPEN " + b->TitleName() + "\nBUILD PANEL", pos, true, kTextSize, kAbove);
  }
  Point(pos, true);
}

void GameTutor::ShowClosePrompt(const std::string& text) {
  Prompt(TutorButton::Close, {250, 250}, text, kTextSize, kAboveLeft, true);
}

void GameTutor::ShowBuyPrompt(const std::string& text) {
  Prompt(TutorButton::Buy, {320, 120}, text, kTextSize, kAbove, true);
}

// ---- game state ----

bool GameTutor::PanelOpen() { return Overlays() && Overlays()->PanelIsOpen(); }

bool GameTutor::HasFreeCitizens() {
  // A missing GameScript or citizen manager reads as no free citizens, so the worker step goes on
  // waiting.
  ICitizenManager* citizens = GameScript::Instance ? GameScript::Instance->Citizens() : nullptr;
  return citizens && !citizens->FreeWorkers().empty();
}

// A stage without upgrades has nothing to teach: it reads as already upgraded.
int GameTutor::FirstUpgradeLevel(Building* b) {
  BuildingStage* stage = b->CurrentStage();
  if (!stage || stage->Upgrades.empty()) return 1;
  return stage->Upgrades.front().Level.Value();
}

// ---- the steps ----

// Prompts are written out in place: a routine can only wait in its own body.
#define STK_TUTOR_CLOSE_OTHER(b)                         \
  if (Overlays() && Overlays()->PanelIsOpenOnOther(b)) { \
    ShowClosePrompt("CLOSE\nBUILD PANEL");               \
    co_await Until([] { return !PanelOpen(); });         \
    HideOverlays();                                      \
    co_await RealSeconds(1);                             \
  }

// Both branches let a frame pass, so the code after the macro never runs in the same frame in
// which the panel was found open.
#define STK_TUTOR_OPEN(b)                       \
  if (PanelOpen()) {                            \
    co_await NextFrame();                       \
  } else {                                      \
    ShowOpenPrompt(b);                          \
    co_await Until([] { return PanelOpen(); }); \
    co_await NextFrame();                       \
  }

// The caller has stopped the time for the prompt; it runs again once construction is under way, so
// that Stage can go from 0 to 1. The argument b is also a lambda capture, so it must be a plain
// variable name, and the building must outlive the waits.
#define STK_TUTOR_BUY(b, text)                      \
  ShowBuyPrompt(text);                              \
  co_await Until([b] { return b->IsUpgrading(); }); \
  Time::SetTimeScale(1);                            \
  HideOverlays();                                   \
  co_await Until([b] { return b->Stage.Value() >= 1; });

// Each case either finds its goal met and breaks at once, or prompts and waits; the shared tail
// then moves on through Next. _currentStep is written before the first wait because Next works out
// the successor from it.
Routine GameTutor::C_StartState(GameTutorStep step) {
  _currentStep = step;
  if (step == GameTutorStep::End) {
    ShowEnd();
    co_await Seconds(2);
    if (Overlays()) Overlays()->HideText();
    co_await NextFrame();
    // Cleared only after the closing text is gone, so Dump reports the tutorial as active until
    // then.
    _running = false;
    Instance = nullptr;
    co_return;
  }
  // Values outside the enum, such as -1 or 12, end the routine without calling Next, so the chain
  // stops here.
  if (static_cast<int>(step) < 0 || step > GameTutorStep::End) {
    co_await NextFrame();
    co_return;
  }
  Building* b = StepBuilding(step);
  // A missing building costs only its own steps: the error is logged, time is set running and the
  // chain goes on towards End.
  if (!b) {
    Log::Error("Tutorial step " + std::string(EnumName(step)) + " has no building [!!!]", this);
    Time::SetTimeScale(1);
    Next();
    co_return;
  }

  switch (step) {
    // The very first prompt is held back until GameScript reports no timeline; after that the case
    // falls through to the code shared by the four ClickOn steps.
    case GameTutorStep::ClickOnFirstBuilding:
      co_await NextFrame();
      co_await Until([] { return !GameScript::Instance || !GameScript::Instance->Timeline(); });
      co_await PhysicsStep();
      [[fallthrough]];
    case GameTutorStep::ClickOnSecondBuilding:
    case GameTutorStep::ClickOn3Building:
    case GameTutorStep::ClickOn4Building:
      Time::SetTimeScale(0);
      if (step != GameTutorStep::ClickOnFirstBuilding) {
        STK_TUTOR_CLOSE_OTHER(b)
      }
      // The prompt is for an unbought building only: one at stage 1, or at stage 0 with
      // construction under way, passes straight on, and so does a panel that is already open.
      if (!PanelOpen() && b->Stage.Value() == 0 && !b->IsUpgrading()) {
        ShowOpenPrompt(b);
        co_await Until([] { return PanelOpen(); });
      }
      break;

    case GameTutorStep::BuyFirstBuilding:
    case GameTutorStep::BuySecondBuilding:
      Time::SetTimeScale(0);
      // A construction already under way skips the prompt and is not waited for here, because the
      // steps that follow, UpgradeFirstBuilding and AddCitizen, begin with that wait themselves.
      if (b->Stage.Value() == 0 && !b->IsUpgrading()) {
        std::string text = step == GameTutorStep::BuyFirstBuilding ? "BUILD FIRST\nBUILDING"
                                                                   : "BUILD SECOND\nBUILDING";
        STK_TUTOR_BUY(b, text)
      }
      break;

    case GameTutorStep::Buy3Building:
    case GameTutorStep::Buy4Building:
      Time::SetTimeScale(0);
      if (b->Stage.Value() == 0 && !b->IsUpgrading()) {
        std::string text = step == GameTutorStep::Buy3Building ? "BUILD THIRD\nBUILDING"
                                                               : "BUILD FOURTH\nBUILDING";
        STK_TUTOR_BUY(b, text)
      }
      // The steps that follow, ClickOn4Building and AddCitizenTo4, do not wait for construction,
      // so one still under way is waited out here, with time running.
      Time::SetTimeScale(1);
      co_await While([b] { return b->IsUpgrading(); });
      break;

    case GameTutorStep::UpgradeFirstBuilding:
      Time::SetTimeScale(1);
      co_await While([b] { return b->IsUpgrading(); });
      // Only level 0 gets the prompt; a current stage without upgrades gives 1 and leaves the step
      // here.
      if (FirstUpgradeLevel(b) != 0) break;
      Time::SetTimeScale(0);
      STK_TUTOR_CLOSE_OTHER(b)
      STK_TUTOR_OPEN(b)
      if (Overlays() && Overlays()->HasButton(TutorButton::FirstUpgrade)) {
        Prompt(TutorButton::FirstUpgrade, {450, 350}, "UPGRADE FOR\nSTAGE UP UNLOCK", {600, 200},
               kAboveLeft, true);
        co_await Until([b] { return FirstUpgradeLevel(b) >= 1; });
      } else {
        // With no line to press, waiting for the level could not end, so the step only reports it
        // and goes on to the close prompt.
        Log::Error("Tutorial: the building panel shows no upgrade line [!!!]", this);
      }
      ShowClosePrompt("CLOSE " + b->TitleName() + "\nBUILD PANEL");
      co_await Until([] { return !PanelOpen(); });
      HideOverlays();
      // Real time, because the time scale is still 0 from the prompts above.
      co_await RealSeconds(1);
      break;

    case GameTutorStep::AddCitizen:
    case GameTutorStep::AddCitizenTo4: {
      bool fourth = step == GameTutorStep::AddCitizenTo4;
      // Buy4Building has already waited for the fourth building, so only AddCitizen waits for
      // construction here.
      if (!fourth) {
        Time::SetTimeScale(1);
        co_await While([b] { return b->IsUpgrading(); });
      }
      Time::SetTimeScale(0);
      // This leaves with time at 0: the tail of the routine restarts it for AddCitizen, and
      // ShowEnd does so for AddCitizenTo4.
      if (b->CitizensCount.Value() != 0) break;
      STK_TUTOR_CLOSE_OTHER(b)
      STK_TUTOR_OPEN(b)
      if (fourth) {
        Prompt(TutorButton::AddCitizen, {300, 300}, "WAIT FOR MORE\nCITIZENS", kTextSize, kCentred,
               false);
      } else {
        Prompt(TutorButton::AddCitizen, {300, 300}, "WAIT FOR FIRST\nCITIZEN", kTextSize,
               kAboveLeft, false);
      }
      // Time has to run for a citizen to become free, and stops again before the prompt that asks
      // for a press.
      Time::SetTimeScale(1);
      co_await Until([] { return HasFreeCitizens(); });
      Time::SetTimeScale(0);
      Prompt(TutorButton::AddCitizen, {300, 300}, "ADD\nWORKER", kTextSize, kAboveLeft, true);
      co_await Until([b] { return b->CitizensCount.Value() > 0; });
      break;
    }

    default:
      break;
  }
  // The last worker prompt hands over to the end, which sets the time running itself.
  if (step != GameTutorStep::AddCitizenTo4) Time::SetTimeScale(1);
  // Must stay the last act of the routine, since StartStep stops the routines of this component,
  // this one included.
  Next();
}

#undef STK_TUTOR_CLOSE_OTHER
#undef STK_TUTOR_OPEN
#undef STK_TUTOR_BUY

void GameTutor::ShowEnd() {
  Time::SetTimeScale(1);
  // Set before the two-second wait in C_StartState, so the flag does not depend on the routine
  // reaching its end.
  if (SaveData::Instance) SaveData::Instance->TutorGameDone.SetValue(true);
  GameScript* game = GameScript::Instance;
  SceneObject* surface = game && game->GameUI ? game->GameUI->PointerSurface() : nullptr;
  glm::vec3 center = surface ? surface->GetTransform().Position() : glm::vec3(0);
  if (ITutorOverlays* o = Overlays()) {
    o->ShowText("TUTORIAL\nCOMPLETED", center, false, kTextSize, kCentred);
    o->HideHand();
    o->HideFade();
    if (PanelOpen()) o->ClosePanel();
  }
  SetMenuButtons(true);
}

}  // namespace stk
