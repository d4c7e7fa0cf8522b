/*
 * Collects the pointers held on the surface and turns them into tap, move and zoom events. The
 * pointer callbacks only store or drop records by pointer id, and a tap is decided on release.
 * Step reads the same records once per update for panning and pinching. IsTap separates the two
 * paths: while a pointer could still be a tap, it adds nothing to the sums.
 */
#include "ui/screen/PointersInputUI.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/media/ParticleEffect.h"

namespace stk {

STK_REGISTER_COMPONENT(PointersInputUI)

void PointersInputUI::Reflect(TypeBuilder<PointersInputUI>& t) {
  t.Field("delay", &PointersInputUI::delay)
      .Field("maxSqrDelta", &PointersInputUI::maxSqrDelta)
      .Field("onClickParticle", &PointersInputUI::onClickParticle)
      .Field("OnZoom", &PointersInputUI::OnZoom);
}

void PointersInputUI::OnPointerDown(PointerEventData& e) { _touches[e.pointerId] = &e; }

void PointersInputUI::OnDrag(PointerEventData& e) { _touches[e.pointerId] = &e; }

// A pointer that is no longer stored, as after OnDisable, is judged by the release event itself.
// The tap is reported where the press began, not where it ended.
void PointersInputUI::OnPointerUp(PointerEventData& e) {
  auto it = _touches.find(e.pointerId);
  const PointerEventData& record = it != _touches.end() ? *it->second : e;
  if (IsTap(record)) {
    glm::vec2 p = record.pressPosition;
    OnTap.Invoke(p);
    PlayClickParticle(p);
  }
  // Erasing by id stays valid even if a tap handler switches the surface off and OnDisable empties
  // the map.
  _touches.erase(e.pointerId);
}

// A surface switched off mid-gesture gets no release: forget its pointers so that none of
// them pans forever.
void PointersInputUI::OnDisable() { _touches.clear(); }

void PointersInputUI::PlayClickParticle(glm::vec2 screenPos) {
  if (!onClickParticle) return;
  onClickParticle->GetTransform().SetPosition({screenPos.x, screenPos.y, 0.0f});
  onClickParticle->Play();
}

// Time is measured up to now, so a held pointer stops being a tap once the delay has passed, even
// if it never moves. The distance is compared squared: with the default 500, an offset of (20, 10)
// still passes and (20, 11), at 521, does not.
bool PointersInputUI::IsTap(const PointerEventData& e) const {
  double held = Time::RealTimeSinceStart() - e.pressTime;
  glm::vec2 d = e.position - e.pressPosition;
  return held <= static_cast<double>(delay) && d.x * d.x + d.y * d.y <= maxSqrDelta;
}

glm::vec2 PointersInputUI::GetSumDelta(const std::vector<const PointerEventData*>& records) const {
  glm::vec2 sum{0};
  for (const PointerEventData* r : records) {
    if (!IsTap(*r)) sum += r->delta;
  }
  return sum;
}

glm::vec2 PointersInputUI::GetSumPos(const std::vector<const PointerEventData*>& records) const {
  glm::vec2 sum{0};
  for (const PointerEventData* r : records) {
    if (!IsTap(*r)) sum += r->position;
  }
  return sum;
}

std::vector<const PointerEventData*> PointersInputUI::Held() const {
  std::vector<const PointerEventData*> held;
  held.reserve(_touches.size());
  for (const auto& [id, record] : _touches) held.push_back(record);
  return held;
}

void PointersInputUI::Update() { Step(); }

void PointersInputUI::Step() {
  if (_touches.empty()) return;
  std::vector<const PointerEventData*> held = Held();
  float n = static_cast<float>(held.size());
  glm::vec2 d = GetSumDelta(held);
  // The sum is divided by all held pointers, so two that each move 10 to the right pan by 10, not
  // 20. The threshold drops frames without real movement.
  if (d.x * d.x + d.y * d.y >= 1e-10f) OnMove.Invoke(d / n);
  if (held.size() < 2) return;
  glm::vec2 centre = GetSumPos(held) / n;
  float sum = 0;
  for (const PointerEventData* r : held) {
    glm::vec2 radial = r->position - centre;
    float len = std::sqrt(radial.x * radial.x + radial.y * radial.y);
    // A pointer right at the centre has no outward direction: it adds nothing.
    if (len <= 0) continue;
    // This is the part of the movement that points away from the centre. For pointers at x 100 and
    // 300, moving by -4 and +4 adds 4 each and zooms by 4; moving both by +4 adds -4 and 4, which
    // cancel, so a plain pan does not zoom.
    sum += (radial.x * r->delta.x + radial.y * r->delta.y) / len;
  }
  float z = sum / n;
  if (z != 0) OnZoom.Invoke(z);
}

}  // namespace stk
