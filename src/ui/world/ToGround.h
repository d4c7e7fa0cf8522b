#pragma once
// A marker kept on the ground plane where a ray from a root object points.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class ToGround : public Component {
  STK_COMPONENT(ToGround)

 public:
  static void Reflect(TypeBuilder<ToGround>& t) {
    t.Field("forwardRoot", &ToGround::forwardRoot).Field("groundY", &ToGround::groundY);
  }

  SceneObject* forwardRoot = nullptr;
  float groundY = 0;

  void Awake() override { _planeY = groundY; }
  void Update() override;

 private:
  float _planeY = 0;  // the horizontal plane, upward normal
};

}  // namespace stk
