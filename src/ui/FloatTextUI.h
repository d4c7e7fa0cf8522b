#pragma once
// The layer of rising texts ("+12" over a paying worker), pooled: the pool grows when every
// text is in use and never shrinks.
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class FloatTextUI : public Component {
  STK_COMPONENT(FloatTextUI)

 public:
  static void Reflect(TypeBuilder<FloatTextUI>& t);

  int capacity = 5;
  float floatTime = 1;
  float floatHeight = 100;

  void Show(const std::string& str, glm::vec2 screenPos);
};

}  // namespace stk
