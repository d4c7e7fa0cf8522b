#pragma once
// The tutorial's overlays for its steps: the level's fade, text and hand (each reached
// through its Instance) and the building panel helpers of TutorPanel. One set serves the
// whole program; it registers itself when the program starts.
#include "tutorial/ITutorOverlays.h"

namespace stk {

class TutorOverlays : public ITutorOverlays {
 public:
  void ShowFade(glm::vec3 pos, bool isWorld, glm::vec2 size) override;
  void HideFade() override;
  void ShowText(const std::string& text, glm::vec3 pos, bool isWorld, glm::vec2 size,
                glm::vec2 pivot) override;
  void HideText() override;
  void PointHand(glm::vec3 pos, bool isWorld, HandState state, float zRot) override;
  void HideHand() override;

  IBuildingPanel* Panel() const override;
  bool PanelIsOpen() const override;
  bool PanelIsOpenOnOther(const Building* b) const override;
  glm::vec3 ButtonPos(TutorButton which) const override;
  bool HasButton(TutorButton which) const override;
  void ClosePanel() override;
};

}  // namespace stk
