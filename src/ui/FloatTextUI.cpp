/*
 * Registers the component and exposes capacity, floatTime and floatHeight to reflection under the
 * same names as the members.
 */
#include "ui/FloatTextUI.h"

namespace stk {

void FloatTextUI::Reflect(TypeBuilder<FloatTextUI>& t) {
  t.Field("capacity", &FloatTextUI::capacity)
      .Field("floatTime", &FloatTextUI::floatTime)
      .Field("floatHeight", &FloatTextUI::floatHeight);
}

void FloatTextUI::Show(const std::string&, glm::vec2) {}

STK_REGISTER_COMPONENT(FloatTextUI)

}  // namespace stk
