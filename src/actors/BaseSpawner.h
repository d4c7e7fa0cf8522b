#pragma once
// A place where pooled copies appear: the plain spawner offers its own position.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class BaseSpawner : public Component {
  STK_COMPONENT(BaseSpawner)

 public:
  static void Reflect(TypeBuilder<BaseSpawner>&) {}

  // The spots a draw over all spawners walks through.
  virtual std::vector<glm::vec3> Spots() const;
  virtual glm::vec3 GetRandSpot() const;

  // Level-design check: why this spawner could give no position, or empty when it can.
  virtual std::string SpotProblem() const { return {}; }
};

}  // namespace stk
