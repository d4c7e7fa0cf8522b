#include "platform/media/Shape.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"

namespace stk {

STK_REGISTER_COMPONENT(Shape)

// The entry also leaves on destruction: an engine reset frees components without disabling them.
void Shape::OnEnable() { listed_.Join(this); }

void Shape::OnDisable() { listed_.Leave(); }

glm::mat4 Shape::Model() const {
  glm::mat4 local = glm::translate(glm::mat4(1), offset) * glm::mat4_cast(rotation) *
                    glm::scale(glm::mat4(1), size);
  return GetTransform().LocalToWorld() * local;
}

MeshInstance Shape::ToMeshInstance() const {
  MeshInstance m;
  m.kind = kind;
  m.model = Model();
  m.colour = {color.r, color.g, color.b, color.a};
  m.glow = glow;
  return m;
}

}  // namespace stk
