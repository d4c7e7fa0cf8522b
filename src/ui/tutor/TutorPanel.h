#pragma once
// The tutorial's reach into the level's building panel: open or not, which building it
// shows, the screen positions of its buttons, closing it.
#include <glm/vec3.hpp>

#include "tutorial/ITutorPanel.h"

namespace stk {

class Building;
class IBuildingPanel;

class TutorPanel {
 public:
  static IBuildingPanel* Panel();
  static bool IsOpen();
  // Open on another building than b.
  static bool IsOpenOnOther(const Building* b);
  // Screen position of a button; a missing button is reported and reads as the origin.
  static glm::vec3 ButtonPos(TutorButton which);
  static bool HasButton(TutorButton which);
  static void Close();

 private:
  static ITutorPanel* Buttons();
  static SceneObject* ButtonObject(TutorButton which);
};

}  // namespace stk
