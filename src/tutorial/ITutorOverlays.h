#pragma once
// The tutorial's overlays as its steps drive them: the fade with a hole, the text, the
// pointing hand, and the building panel they point into. The view side registers one set
// for the whole program; without it the steps run with nothing shown.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "tutorial/HandState.h"
#include "tutorial/ITutorPanel.h"

namespace stk {

class Building;
class IBuildingPanel;

class ITutorOverlays {
 public:
  virtual ~ITutorOverlays() = default;

  static ITutorOverlays* Current() { return current_; }
  static void Register(ITutorOverlays* overlays) { current_ = overlays; }
  static void Unregister(ITutorOverlays* overlays) {
    if (current_ == overlays) current_ = nullptr;
  }

  // Each overlay shows or hides only when the level has it.
  virtual void ShowFade(glm::vec3 pos, bool isWorld, glm::vec2 size) = 0;
  virtual void HideFade() = 0;
  virtual void ShowText(const std::string& text, glm::vec3 pos, bool isWorld, glm::vec2 size,
                        glm::vec2 pivot) = 0;
  virtual void HideText() = 0;
  virtual void PointHand(glm::vec3 pos, bool isWorld, HandState state, float zRot) = 0;
  virtual void HideHand() = 0;

  // The level's building panel, or null.
  virtual IBuildingPanel* Panel() const = 0;
  virtual bool PanelIsOpen() const = 0;
  // Open, on another building than `b`.
  virtual bool PanelIsOpenOnOther(const Building* b) const = 0;
  // Where a button of the panel stands (reported and the origin when it has none).
  virtual glm::vec3 ButtonPos(TutorButton which) const = 0;
  virtual bool HasButton(TutorButton which) const = 0;
  virtual void ClosePanel() = 0;

 private:
  static inline ITutorOverlays* current_ = nullptr;
};

}  // namespace stk
