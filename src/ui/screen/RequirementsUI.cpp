/*
 * Shows a list of requirements on a pool of line components. Init gathers the lines from the
 * layout and must run before Set, which filters the requirements, grows the pool if needed and
 * fills the lines in order. The pool never shrinks; lines not needed are hidden and reused.
 */
#include "ui/screen/RequirementsUI.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Instantiate.h"
#include "ui/screen/RequirementLineUI.h"

namespace stk {

STK_REGISTER_COMPONENT(RequirementsUI)

void RequirementsUI::Reflect(TypeBuilder<RequirementsUI>& t) {
  t.Field("showDone", &RequirementsUI::showDone)
      .Field("requirementLinesRoot", &RequirementsUI::requirementLinesRoot);
}

void RequirementsUI::Init() {
  SceneObject* root = requirementLinesRoot ? requirementLinesRoot : Object();
  _requirementLines = root->GetComponentsInChildren<RequirementLineUI>(true);
}

// Needs at least one line as the pattern, and fails with false otherwise. Copies go under the
// first line's parent: with 2 lines and a count of 4, two are added.
bool RequirementsUI::Grow(std::size_t count) {
  STK_GUARD_RETURN(_requirementLines.empty(), false, "RequirementsUI: no requirement line to copy",
                   this);
  RequirementLineUI* first = _requirementLines.front();
  SceneObject* parent = first->Object()->GetTransform().Parent()
                            ? first->Object()->GetTransform().Parent()->Object()
                            : nullptr;
  while (_requirementLines.size() < count) {
    _requirementLines.push_back(Instantiate(first, parent));
  }
  return true;
}

void RequirementsUI::Set(const std::vector<BuildingRequirement>& requirements) {
  std::vector<BuildingRequirement> shown;
  for (const BuildingRequirement& r : requirements) {
    // With showDone off, met requirements are left out, so three with one met take two lines. If
    // nothing remains, the whole list is hidden.
    if (showDone || !r.IsPassed()) shown.push_back(r);
  }
  if (shown.empty()) {
    Hide();
    return;
  }
  Object()->SetActive(true);
  // A longer list than the layout holds gets more lines rather than writing past them.
  if (shown.size() > _requirementLines.size() && !Grow(shown.size())) return;
  // The loop runs over the lines, not the requirements, so that lines filled by a longer earlier
  // list are hidden.
  for (std::size_t i = 0; i < _requirementLines.size(); ++i) {
    if (i < shown.size()) {
      _requirementLines[i]->Set(shown[i]);
    } else {
      _requirementLines[i]->Hide();
    }
  }
}

void RequirementsUI::Hide() { Object()->SetActive(false); }

}  // namespace stk
