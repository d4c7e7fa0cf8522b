#pragma once
// The first-play tutorial: leads a new player through buying and upgrading the first
// buildings and giving them workers, one routine per step. It only points and waits for
// the state the player's presses produce, so a step whose goal is already met passes on at
// once, which is how the tutorial resumes after a restart. Game time stands still while a
// prompt waits for a press.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "tutorial/GameTutorStep.h"
#include "tutorial/ITutorPanel.h"

namespace stk {

class Building;

class GameTutor : public Component {
  STK_COMPONENT(GameTutor)

 public:
  static void Reflect(TypeBuilder<GameTutor>& t);

  static GameTutor* Instance;

  Building* firstBuilding = nullptr;
  Building* secondBuilding = nullptr;
  Building* thirdBuilding = nullptr;
  Building* fourthBuilding = nullptr;

  GameTutorStep CurrentStep() const { return _currentStep; }
  void SetCurrentStep(GameTutorStep step) { _currentStep = step; }
  bool IsRunning() const { return _running; }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void StartStep(GameTutorStep step);
  Routine C_StartState(GameTutorStep step);

  nlohmann::ordered_json Dump() const;

 private:
  Building* StepBuilding(GameTutorStep step) const;
  void Next();
  static void HideOverlays();
  static void Point(glm::vec3 pos, bool isWorld);
  static void Prompt(TutorButton at, glm::vec2 frame, const std::string& text, glm::vec2 textSize,
                     glm::vec2 pivot, bool hand);
  static void ShowOpenPrompt(const Building* b);
  static void ShowClosePrompt(const std::string& text);
  static void ShowBuyPrompt(const std::string& text);
  static bool PanelOpen();
  static bool HasFreeCitizens();
  static int FirstUpgradeLevel(Building* b);
  void SetMenuButtons(bool shown) const;

  // Stores the tutorial as done, shows the closing text and gives the menu back.
  void ShowEnd();

  GameTutorStep _currentStep = GameTutorStep::ClickOnFirstBuilding;
  bool _running = false;
};

}  // namespace stk
