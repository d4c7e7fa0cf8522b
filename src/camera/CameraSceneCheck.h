#pragma once
// Level-design checks of the camera rig, run by --check-scene: a rig without a camera, and a
// building's view camera whose zoom the rig's camera could not take (a field of view for an
// orthographic camera, or the reverse, when the rig's camera does not look at the rig).
#include <string>
#include <vector>

namespace stk {

class Scene;

class CameraSceneCheck {
 public:
  static void Check(Scene& scene, std::vector<std::string>& errors, const std::string& file);
};

}  // namespace stk
