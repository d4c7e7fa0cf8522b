#include "ui/tutor/TutorFade.h"

#include "core/IAppScreen.h"
#include "core/MainScript.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "ui/tutor/TutorPlacement.h"

namespace stk {

STK_REGISTER_COMPONENT(TutorFade)

TutorFade* TutorFade::Instance = nullptr;

namespace {
// While the frame asks for a press, the application's hub and settings buttons are covered,
// as under the other screens that wait for the player: a tap on them would leave the prompt.
void Cover(const void* holder, bool covered) {
  MainScript* main = MainScript::Instance;
  if (IAppScreen* screen = main ? main->Screen() : nullptr) screen->CoverForModal(holder, covered);
}
}  // namespace

void TutorFade::Reflect(TypeBuilder<TutorFade>& t) {
  t.Field("centerImage", &TutorFade::centerImage).Method("Hide", &TutorFade::Hide);
}

void TutorFade::Awake() {
  Instance = this;
  Hide();
}

void TutorFade::OnDestroy() {
  Cover(this, false);
  if (Instance == this) Instance = nullptr;
}

void TutorFade::Show(glm::vec3 pos, bool isWorld, glm::vec2 size) {
  GetTransform().SetPosition(TutorPlacement::ScreenPos(pos, isWorld));
  if (!centerImage) return;
  TutorPlacement::SetSize(centerImage->Object(), size);
  centerImage->Object()->SetActive(true);
  Cover(this, true);
}

void TutorFade::Hide() {
  if (centerImage) centerImage->Object()->SetActive(false);
  Cover(this, false);
}

bool TutorFade::IsShown() const { return centerImage && centerImage->Object()->ActiveSelf(); }

}  // namespace stk
