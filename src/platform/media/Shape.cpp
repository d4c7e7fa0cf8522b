#include "platform/media/Shape.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"

namespace stk {

STK_REGISTER_COMPONENT(Shape)

namespace {
std::vector<Shape*>& Listed() {
  static std::vector<Shape*> shapes;
  return shapes;
}
}  // namespace

const std::vector<Shape*>& Shape::Drawn() { return Listed(); }

// Also on destruction: an engine reset frees components without deactivating them.
Shape::~Shape() { Unlist(); }

void Shape::OnEnable() {
  if (listed_ != kNotListed) return;
  listed_ = Listed().size();
  Listed().push_back(this);
}

void Shape::OnDisable() { Unlist(); }

// Swap-remove: pooled citizens and zombies come and go by the hundred.
void Shape::Unlist() {
  if (listed_ == kNotListed) return;
  std::vector<Shape*>& list = Listed();
  list[listed_] = list.back();
  list[listed_]->listed_ = listed_;
  list.pop_back();
  listed_ = kNotListed;
}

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
  return m;
}

}  // namespace stk
