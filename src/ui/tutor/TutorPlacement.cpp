#include "ui/tutor/TutorPlacement.h"

#include "core/MainScript.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/screen/MainUI.h"

namespace stk {

namespace {

glm::vec2 DisplaySize() {
  MainScript* main = MainScript::Instance;
  if (main && main->MainUI && main->MainUI->ScreenCanvas()) return main->MainUI->ScreenCanvas()->DisplaySize();
  // Without the application's canvas the screen itself is the best guess.
  return Camera::PixelSize();
}

}  // namespace

glm::vec2 TutorPlacement::ConvertPos(const glm::vec3& worldPos) {
  Camera* camera = Camera::Main();
  STK_GUARD_RETURN(!camera, glm::vec2(0, 0), "No main camera to place a tutorial overlay at a world position [!!!]");
  glm::vec3 v = camera->WorldToViewportPoint(worldPos);
  glm::vec2 size = DisplaySize();
  return {v.x * size.x, v.y * size.y};
}

glm::vec3 TutorPlacement::ScreenPos(const glm::vec3& pos, bool isWorld) {
  if (!isWorld) return pos;
  return glm::vec3(ConvertPos(pos), 0.0f);
}

void TutorPlacement::SetSize(SceneObject* object, glm::vec2 size) {
  auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
  rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

}  // namespace stk
