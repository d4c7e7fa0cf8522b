#pragma once
// A wall section as the game loop uses it: where the camera looks at it from.
#include <glm/vec3.hpp>

namespace stk {

class SceneObject;

class IWall {
 public:
  virtual ~IWall() = default;

  virtual SceneObject* WallObject() const = 0;
  virtual glm::vec3 CameraPos() const = 0;
};

}  // namespace stk
