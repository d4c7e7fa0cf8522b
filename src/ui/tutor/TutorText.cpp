#include "ui/tutor/TutorText.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/tutor/TutorPlacement.h"

namespace stk {

STK_REGISTER_COMPONENT(TutorText)

TutorText* TutorText::Instance = nullptr;

void TutorText::Reflect(TypeBuilder<TutorText>& t) {
  t.Field("textField", &TutorText::textField)
      .Field("keepClearOf", &TutorText::keepClearOf)
      .Method("Hide", &TutorText::Hide);
}

void TutorText::Awake() {
  Instance = this;
  _rect = Object()->GetComponent<RectTransform>();
  Hide();
}

void TutorText::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TutorText::Show(const std::string& text, glm::vec3 pos, bool isWorld, glm::vec2 size,
                     glm::vec2 pivot) {
  if (textField) textField->SetText(text);
  glm::vec3 screen = TutorPlacement::ScreenPos(pos, isWorld);
  if (_rect) {
    TutorPlacement::SetSize(Object(), size);
    _rect->SetPivot(pivot);
  }
  // The transform holds the pivot's place, so the pivot decides where the box lies.
  GetTransform().SetPosition(screen);
  Object()->SetActive(true);
  // Pushed back inside the screen and off the HUD, on the same side of the point.
  TutorPlacement::KeepClear(Object(), Object(), glm::vec2(screen), pivot, keepClearOf);
}

void TutorText::Hide() { Object()->SetActive(false); }

const std::string& TutorText::Shown() const {
  static const std::string none;
  return textField ? textField->text : none;
}

}  // namespace stk
