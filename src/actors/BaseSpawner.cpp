/*
 * Gives the object's current position both as the only spot and as the random one.
 */
#include "actors/BaseSpawner.h"

#include "platform/core/SceneObject.h"

namespace stk {

STK_REGISTER_COMPONENT(BaseSpawner)

std::vector<glm::vec3> BaseSpawner::Spots() const { return {GetTransform().Position()}; }

glm::vec3 BaseSpawner::GetRandSpot() const { return GetTransform().Position(); }

}  // namespace stk
