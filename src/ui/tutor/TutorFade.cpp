#include "ui/tutor/TutorFade.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "ui/tutor/TutorPlacement.h"

namespace stk {

STK_REGISTER_COMPONENT(TutorFade)

TutorFade* TutorFade::Instance = nullptr;

void TutorFade::Reflect(TypeBuilder<TutorFade>& t) {
  t.Field("centerImage", &TutorFade::centerImage).Method("Hide", &TutorFade::Hide);
}

void TutorFade::Awake() {
  Instance = this;
  Hide();
}

void TutorFade::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TutorFade::Show(glm::vec3 pos, bool isWorld, glm::vec2 size) {
  GetTransform().SetPosition(TutorPlacement::ScreenPos(pos, isWorld));
  if (!centerImage) return;
  TutorPlacement::SetSize(centerImage->Object(), size);
  centerImage->Object()->SetActive(true);
}

void TutorFade::Hide() {
  if (centerImage) centerImage->Object()->SetActive(false);
}

bool TutorFade::IsShown() const { return centerImage && centerImage->Object()->ActiveSelf(); }

}  // namespace stk
