#pragma once
// The level's reach into the main camera, physics rays, sounds, haptics and rising texts. Kept in
// one place so that the game loop and the level screen speak to each facility the same way.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace stk {

class AudioController;
class AudioClip;
class SceneObject;

class LevelMedia {
 public:
  // The tap ray from the main camera through a screen point: 0.1 units in front of the
  // camera, along its forward (orthographic) or away from its position (perspective).
  static bool TapRay(glm::vec2 screenPos, glm::vec3& origin, glm::vec3& direction);
  // The nearest collider object hit within `length`, on the layers of `mask`.
  static SceneObject* RaycastNearest(const glm::vec3& origin, const glm::vec3& direction,
                                     float length, int mask);
  // Orthographic size, or field of view for a perspective camera; 0 without a camera.
  static float MainCameraZoom();
  static glm::vec3 MainCameraForward();

  static void ShowFloatText(const std::string& text, const glm::vec3& worldPosition);
  static void PlayBuildSound(AudioController* controller, bool start);
  // A clip of the sound catalogue ("ButtonClick", "OpenMenu", ...) on the sounds player.
  // False when there is no sound player or no such clip in the catalogue.
  static bool PlayUISound(const std::string& name);
  static void LightTap();
};

}  // namespace stk
