/*
 * Lets short texts rise from a screen point and reuses their objects. Show takes a text from
 * free_, places it and starts C_Effect, which moves it frame by frame and hands it back through
 * Return. _pool keeps every text so that Hold can find those still rising, while free_ has only
 * the idle ones.
 */
#include "ui/screen/FloatTextUI.h"

#include <algorithm>

#include "core/MainScript.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/Instantiate.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/screen/MainUI.h"

namespace stk {

void FloatTextUI::Reflect(TypeBuilder<FloatTextUI>& t) {
  t.Field("textTemplate", &FloatTextUI::textTemplate)
      .Field("capacity", &FloatTextUI::capacity)
      .Field("floatTime", &FloatTextUI::floatTime)
      .Field("floatHeight", &FloatTextUI::floatHeight);
}

// capacity texts are ready before the first Show: capacity - 1 copies and the template.
void FloatTextUI::Awake() {
  STK_GUARD(!textTemplate, "FloatTextUI: no text template [!!!]", this);
  // With capacity 5 this makes four copies; the template joins the queue last as the fifth text.
  for (int i = 1; i < capacity; ++i) free_.push_back(MakeCopy());
  textTemplate->Object()->SetActive(false);
  _pool.push_back(textTemplate);
  free_.push_back(textTemplate);
}

Text* FloatTextUI::MakeCopy() {
  Text* copy = Instantiate(textTemplate, Object());
  copy->Object()->SetActive(false);
  _pool.push_back(copy);
  return copy;
}

Text* FloatTextUI::Take() {
  // A copy made here is in _pool only; it enters free_ when its effect returns it.
  if (free_.empty()) return MakeCopy();
  Text* t = free_.front();
  free_.pop_front();
  return t;
}

void FloatTextUI::Return(Text* text) {
  text->Object()->SetActive(false);
  free_.push_back(text);
}

void FloatTextUI::Hold(const void* holder, bool held) {
  auto at = std::find(_holders.begin(), _holders.end(), holder);
  if (!held) {
    if (at != _holders.end()) _holders.erase(at);
    return;
  }
  if (at != _holders.end()) return;
  _holders.push_back(holder);
  // The first holder has already cleared the layer, and Show refuses new texts while held.
  if (_holders.size() > 1) return;
  // Every text still rising goes back to the pool at once.
  StopAllRoutines();
  // Routines are stopped first, so none can return a text a second time. Idle texts are inactive
  // and are skipped, which keeps free_ without duplicates.
  for (Text* t : _pool) {
    if (t->Object()->ActiveSelf()) Return(t);
  }
}

void FloatTextUI::Show(const std::string& str, glm::vec2 screenPos) {
  // A text asked for while the layer is held is dropped, not queued.
  if (!textTemplate || Held()) return;
  Text* t = Take();
  t->SetText(str);
  // C_Effect takes its start from the transform, so the position is set before the routine starts.
  t->GetTransform().SetPosition({screenPos.x, screenPos.y, 0});
  t->Object()->SetActive(true);
  StartRoutine(C_Effect(t));
}

Routine FloatTextUI::C_Effect(Text* instance) {
  float s = 0;
  glm::vec3 start = instance->GetTransform().Position();
  float scale = 1;
  MainScript* main = MainScript::Instance;
  if (main && main->MainUI && main->MainUI->ScreenCanvas())
    scale = main->MainUI->ScreenCanvas()->ScaleFactor();
  glm::vec3 end = start + glm::vec3(0, floatHeight * scale, 0);
  co_await NextFrame();
  while (true) {
    // A floatTime of zero or less finishes in one step instead of dividing by zero.
    s += floatTime > 0 ? Time::DeltaTime() / floatTime : 1.0f;
    glm::vec3 p = start + (end - start) * std::clamp(s, 0.0f, 1.0f);
    instance->GetTransform().SetPosition({p.x, p.y, 0});
    if (s >= 1) break;
    co_await NextFrame();
  }
  Return(instance);
}

STK_REGISTER_COMPONENT(FloatTextUI)

}  // namespace stk
