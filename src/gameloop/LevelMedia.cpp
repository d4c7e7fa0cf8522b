/*
 * Static helpers that look up the main camera, MainScript or the haptics service on each call, so
 * nothing is cached and a change of camera takes effect at once. A missing facility ends in a
 * quiet fallback: false, null, a default value or no action. TapRay and RaycastNearest are meant
 * to be chained, the first filling the origin and direction that the second takes.
 */
#include "gameloop/LevelMedia.h"

#include "audio/AudioController.h"
#include "audio/AudioData.h"
#include "core/IAppScreen.h"
#include "core/MainScript.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/services/Haptics.h"

namespace stk {

bool LevelMedia::TapRay(glm::vec2 screenPos, glm::vec3& origin, glm::vec3& direction) {
  Camera* camera = Camera::Main();
  if (!camera) return false;
  origin = camera->ScreenToWorldPoint(glm::vec3(screenPos.x, screenPos.y, 0.1f));
  // The perspective direction runs from the camera through the tapped point and is not normalised
  // here. An orthographic camera's rays are parallel, so its forward serves for any tapped point.
  direction = camera->orthographic ? camera->GetTransform().Forward()
                                   : origin - camera->GetTransform().Position();
  return true;
}

SceneObject* LevelMedia::RaycastNearest(const glm::vec3& origin, const glm::vec3& direction,
                                        float length, int mask) {
  RaycastHit hit;
  if (!Physics::Raycast(Ray{origin, direction}, length, mask, hit)) return nullptr;
  return hit.object;
}

float LevelMedia::MainCameraZoom() {
  Camera* camera = Camera::Main();
  return camera ? camera->Zoom() : 0.0f;
}

glm::vec3 LevelMedia::MainCameraForward() {
  Camera* camera = Camera::Main();
  return camera ? camera->GetTransform().Forward() : glm::vec3(0, 0, 1);
}

void LevelMedia::ShowFloatText(const std::string& text, const glm::vec3& worldPosition) {
  MainScript* main = MainScript::Instance;
  Camera* camera = Camera::Main();
  IAppScreen* appScreen = main ? main->Screen() : nullptr;
  if (!appScreen || !camera) return;
  glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);
  appScreen->ShowFloatText(text, glm::vec2(screen.x, screen.y));
}

namespace {

// The result points into MainScript's AudioData, so it is for use at once and not for keeping. A
// name outside this list gives null, and a new sound needs a line here before it can be played by
// name.
const AudioClip* SoundByName(const std::string& name) {
  MainScript* main = MainScript::Instance;
  if (!main || !main->AudioData) return nullptr;
  const SoundsData& s = main->AudioData->Sounds;
  if (name == "ButtonClick") return &s.ButtonClick;
  if (name == "FailInteraction") return &s.FailInteraction;
  if (name == "SuccessInteraction") return &s.SuccessInteraction;
  if (name == "BuildStart") return &s.BuildStart;
  if (name == "BuildEnd") return &s.BuildEnd;
  if (name == "OpenMenu") return &s.OpenMenu;
  return nullptr;
}

}  // namespace

void LevelMedia::PlayBuildSound(AudioController* controller, bool start) {
  const AudioClip* clip = SoundByName(start ? "BuildStart" : "BuildEnd");
  if (!controller || !clip) return;
  // Stopping first cuts off the sound of the previous step, so start and end do not overlap. With
  // no clip the function has already returned and whatever is playing goes on.
  controller->Stop();
  controller->Play(*clip);
}

bool LevelMedia::PlayUISound(const std::string& name) {
  MainScript* main = MainScript::Instance;
  const AudioClip* clip = SoundByName(name);
  if (!main || !main->SoundsController || !clip || clip->IsEmpty()) return false;
  main->SoundsController->Play(*clip);
  return true;
}

void LevelMedia::LightTap() {
  if (Haptics* h = Engine::Get().Service<Haptics>()) h->LightTap();
}

}  // namespace stk
