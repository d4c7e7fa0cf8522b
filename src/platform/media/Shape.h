#pragma once
// The drawable of the low-poly art: one unit mesh (box, cylinder, cone, sphere, plane,
// capsule) sized, coloured and placed relative to its object. Pure data: the renderer reads
// it when it gathers a frame, from the list of shapes that are active and enabled (kept as
// they activate and deactivate, so a frame never walks the whole scene).
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

#include "platform/core/ActiveList.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/RenderFrame.h"

namespace stk {

STK_ENUM(ShapeKind, "box", "cylinder", "cone", "sphere", "plane", "capsule")

class Shape : public Component {
  STK_COMPONENT(Shape)
 public:
  static void Reflect(TypeBuilder<Shape>& t) {
    t.Field("kind", &Shape::kind)
        .Field("size", &Shape::size)
        .Field("color", &Shape::color)
        .Field("offset", &Shape::offset)
        .Field("rotation", &Shape::rotation)
        .Field("glow", &Shape::glow);
  }

  ShapeKind kind = ShapeKind::Box;
  glm::vec3 size{1};
  Color color{1, 1, 1, 1};
  glm::vec3 offset{0};             // in the object's local space
  glm::quat rotation{1, 0, 0, 0};  // of the mesh within the object (Euler degrees in data)
  float glow = 0;                  // 0..1: share of the colour that ignores the light

  void OnEnable() override;
  void OnDisable() override;

  // Object to world, then offset, rotation and size: the unit mesh's model matrix.
  glm::mat4 Model() const;
  MeshInstance ToMeshInstance() const;

  // Every shape now active in the hierarchy and enabled, in no particular order.
  static const std::vector<Shape*>& Drawn() { return ActiveList<Shape>::Members(); }

 private:
  ActiveList<Shape> listed_;
};

}  // namespace stk
