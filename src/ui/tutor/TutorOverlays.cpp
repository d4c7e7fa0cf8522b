/*
 * Passes the tutorial steps' requests on to whichever overlay exists at the moment of the call.
 * Fade, text and hand are looked up through their Instance each time, and a request is silently
 * dropped while there is none. The panel calls go to static helpers, and no state is kept here.
 */
#include "ui/tutor/TutorOverlays.h"

#include "ui/tutor/TutorFade.h"
#include "ui/tutor/TutorHand.h"
#include "ui/tutor/TutorPanel.h"
#include "ui/tutor/TutorText.h"

namespace stk {

namespace {
// Never destroyed: a level torn down at the program's end may still reach it.
[[maybe_unused]] const bool registered = [] {
  static TutorOverlays* overlays = new TutorOverlays;
  // Runs while this unit's globals are initialised; the constant exists only to trigger the call.
  ITutorOverlays::Register(overlays);
  return true;
}();
}  // namespace

void TutorOverlays::ShowFade(glm::vec3 pos, bool isWorld, glm::vec2 size) {
  if (TutorFade::Instance) TutorFade::Instance->Show(pos, isWorld, size);
}

void TutorOverlays::HideFade() {
  if (TutorFade::Instance) TutorFade::Instance->Hide();
}

void TutorOverlays::ShowText(const std::string& text, glm::vec3 pos, bool isWorld, glm::vec2 size,
                             glm::vec2 pivot) {
  if (TutorText::Instance) TutorText::Instance->Show(text, pos, isWorld, size, pivot);
}

void TutorOverlays::HideText() {
  if (TutorText::Instance) TutorText::Instance->Hide();
}

// Uses the fixed-place form of HandPoint: a world position is projected once and the hand does not
// follow it.
void TutorOverlays::PointHand(glm::vec3 pos, bool isWorld, HandState state, float zRot) {
  if (TutorHand::Instance) TutorHand::Instance->HandPoint(pos, isWorld, state, zRot);
}

void TutorOverlays::HideHand() {
  if (TutorHand::Instance) TutorHand::Instance->Hide();
}

IBuildingPanel* TutorOverlays::Panel() const { return TutorPanel::Panel(); }
bool TutorOverlays::PanelIsOpen() const { return TutorPanel::IsOpen(); }
bool TutorOverlays::PanelIsOpenOnOther(const Building* b) const {
  return TutorPanel::IsOpenOnOther(b);
}
glm::vec3 TutorOverlays::ButtonPos(TutorButton which) const { return TutorPanel::ButtonPos(which); }
bool TutorOverlays::HasButton(TutorButton which) const { return TutorPanel::HasButton(which); }
void TutorOverlays::ClosePanel() { TutorPanel::Close(); }

}  // namespace stk
