/*
 * Shows one of a slot's two objects and hides the other.
 */
#include "ui/screen/AgentIconUI.h"

#include "ui/screen/PanelFeedback.h"

namespace stk {

STK_REGISTER_COMPONENT(AgentIconUI)

void AgentIconUI::SetStatus(bool isOn) {
  _isOn = isOn;
  PanelFeedback::SetActive(on, isOn);
  PanelFeedback::SetActive(off, !isOn);
}

}  // namespace stk
