#pragma once
// The play surface: turns the pointers pressed on it into a tap (a short press that stays
// put), a drag of the frame (averaged over the held pointers) and a pinch of the frame (the
// mean movement away from the pointers' centre).
#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "gameloop/IPointerInput.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/PointerEventData.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class ParticleEffect;

class PointersInputUI : public Component, public IPointerInput {
  STK_COMPONENT(PointersInputUI)

 public:
  static void Reflect(TypeBuilder<PointersInputUI>& t);

  float delay = 0.15f;
  float maxSqrDelta = 500;
  ParticleEffect* onClickParticle = nullptr;  // may be absent
  Event<float> OnZoom;
  Event<glm::vec2> OnTap;
  Event<glm::vec2> OnMove;

  bool TakesPointerInput() const override { return true; }
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;
  void Update() override;

  bool IsTap(const PointerEventData& e) const;
  glm::vec2 GetSumDelta(const std::vector<const PointerEventData*>& records) const;
  glm::vec2 GetSumPos(const std::vector<const PointerEventData*>& records) const;
  // One frame of drag and pinch over the held pointers; Update runs it.
  void Step();
  int HeldCount() const { return static_cast<int>(_touches.size()); }

  Event<glm::vec2>& TapEvent() override { return OnTap; }
  Event<glm::vec2>& MoveEvent() override { return OnMove; }
  Event<float>& ZoomEvent() override { return OnZoom; }

 private:
  std::vector<const PointerEventData*> Held() const;
  void PlayClickParticle(glm::vec2 screenPos);

  // The live records of the event system: the same record is updated every frame while its
  // pointer is held, and stays readable until the frame after its release.
  std::map<int, const PointerEventData*> _touches;
};

}  // namespace stk
