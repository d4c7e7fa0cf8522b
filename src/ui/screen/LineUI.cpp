/*
 * Stretches a connector between two diagram nodes and switches its open and closed objects. Init
 * links the nodes, Start waits a frame before Apply measures them, and SetStatus is driven by the
 * start node.
 */
#include "ui/screen/LineUI.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/screen/ChainSlot.h"

namespace stk {

STK_REGISTER_COMPONENT(LineUI)

void LineUI::Reflect(TypeBuilder<LineUI>& t) {
  t.Field("openObjects", &LineUI::openObjects)
      .Field("closeObjects", &LineUI::closeObjects)
      .Field("FromSlot", &LineUI::FromSlot)
      .Field("ToSlot", &LineUI::ToSlot)
      .Method("Apply", &LineUI::Apply);
}

RectTransform* LineUI::Rect() const { return Object()->GetComponent<RectTransform>(); }

void LineUI::Init(ChainSlot* from, ChainSlot* to) {
  // Only the start node records the line, so its lock state decides the look. Each call adds
  // another entry, so call it once per line.
  if (from) from->Lines.push_back(this);
  FromSlot = from;
  ToSlot = to;
}

void LineUI::SetStatus(bool isOpen) {
  _isOpen = isOpen;
  for (SceneObject* o : openObjects) {
    if (o) o->SetActive(isOpen);
  }
  for (SceneObject* o : closeObjects) {
    if (o) o->SetActive(!isOpen);
  }
}

void LineUI::Start() { StartRoutine(C_ApplyNextFrame()); }

Routine LineUI::C_ApplyNextFrame() {
  // The nodes' layout settles in the first frame.
  co_await NextFrame();
  // Apply is virtual, so a derived connector also places its own pieces here.
  Apply();
}

void LineUI::Apply() {
  RectTransform* rect = Rect();
  if (!rect || !FromSlot || !ToSlot) return;
  glm::vec3 from = FromSlot->GetTransform().Position();
  glm::vec3 to = ToSlot->GetTransform().Position();
  GetTransform().SetPosition(from);
  // Sizes are in the line's own units: on a scaled canvas a world distance is not a size.
  if (const Transform* parent = GetTransform().Parent()) {
    from = parent->InverseTransformPoint(from);
    to = parent->InverseTransformPoint(to);
  }
  // In parent units, from (100, 300) to (250, 200) gives width 150 and height 100; y grows
  // upwards, hence the swapped subtraction.
  rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, to.x - from.x);
  rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, from.y - to.y);
}

}  // namespace stk
