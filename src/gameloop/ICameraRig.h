#pragma once
// The camera rig as the game loop sees it: locked while it holds or leaves a view, flies to
// a view camera, and takes the player's pan and zoom.
#include <glm/vec2.hpp>

namespace stk {

class Camera;

class ICameraRig {
 public:
  virtual ~ICameraRig() = default;

  virtual bool IsLocked() const = 0;
  virtual void SetView(Camera* viewCamera, bool follow) = 0;
  virtual void Move(glm::vec2 move) = 0;
  virtual void Zoom(float delta) = 0;
};

}  // namespace stk
