#include "ui/tutor/TutorHand.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/media/Animator.h"
#include "ui/tutor/TutorPlacement.h"

namespace stk {

STK_REGISTER_COMPONENT(TutorHand)

TutorHand* TutorHand::Instance = nullptr;

void TutorHand::Reflect(TypeBuilder<TutorHand>& t) {
  t.Field("hand", &TutorHand::hand).Method("Hide", &TutorHand::Hide);
}

glm::vec2 TutorHand::ConvertPos(const glm::vec3& pos) { return TutorPlacement::ConvertPos(pos); }

void TutorHand::Awake() {
  Instance = this;
  anim = hand ? hand->GetComponent<Animator>() : nullptr;
  Object()->SetActive(true);
  // The picture waits for the first pointing order.
  if (hand) hand->SetActive(false);
}

void TutorHand::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TutorHand::SetState(HandState state) {
  _state = state;
  if (anim) anim->SetInteger("State", static_cast<int>(state));
}

void TutorHand::Place(glm::vec2 p) { GetTransform().SetPosition({p, 0.0f}); }

void TutorHand::Hide() {
  StopAllRoutines();
  SetState(HandState::Static);
  if (hand) hand->SetActive(false);
}

void TutorHand::BeginPointing(float zRot) {
  if (hand) hand->SetActive(true);
  GetTransform().SetEulerAngles({0.0f, 0.0f, zRot});
  StopRoutine(handRoutine);
}

void TutorHand::HandPoint(glm::vec3 pos, bool isWorld, HandState state, float zRot) {
  BeginPointing(zRot);
  GetTransform().SetPosition(TutorPlacement::ScreenPos(pos, isWorld));
  SetState(state);
}

void TutorHand::HandPoint(Transform* target, glm::vec3 offset, bool isWorld, HandState state,
                          float zRot) {
  BeginPointing(zRot);
  SetState(state);
  if (!target) return;
  handRoutine = StartRoutine(C_HandPointTransform(target->Object()->Id(), offset, isWorld));
}

Routine TutorHand::C_HandPointTransform(std::uint64_t targetId, glm::vec3 offset, bool isWorld) {
  while (SceneObject* target = Engine::Get().FindAlive(targetId)) {
    glm::vec3 p = target->GetTransform().Position() + offset;
    GetTransform().SetPosition(TutorPlacement::ScreenPos(p, isWorld));
    co_await NextFrame();
  }
}

void TutorHand::MoveFromTo(glm::vec3 fromPos, bool isWorldFrom, glm::vec3 toPos, bool isWorldTo,
                           float timeTo, float delay, HandState state, float zRot) {
  MoveFromTo(fromPos, isWorldFrom, toPos, isWorldTo, timeTo, 0.0f, delay, state, state, state,
             state, zRot);
}

void TutorHand::MoveFromTo(glm::vec3 fromPos, bool isWorldFrom, glm::vec3 toPos, bool isWorldTo,
                           float timeTo, float delay, HandState stateOnStart,
                           HandState stateOnEnd, float zRot) {
  MoveFromTo(fromPos, isWorldFrom, toPos, isWorldTo, timeTo, 0.0f, delay, stateOnStart,
             stateOnEnd, stateOnEnd, stateOnEnd, zRot);
}

void TutorHand::MoveFromTo(glm::vec3 fromPos, bool isWorldFrom, glm::vec3 toPos, bool isWorldTo,
                           float timeTo, float timeBack, float delay, HandState state,
                           float zRot) {
  MoveFromTo(fromPos, isWorldFrom, toPos, isWorldTo, timeTo, timeBack, delay, state, state,
             state, state, zRot);
}

void TutorHand::MoveFromTo(glm::vec3 fromPos, bool isWorldFrom, glm::vec3 toPos, bool isWorldTo,
                           float timeTo, float timeBack, float delay, HandState stateOnStart,
                           HandState stateOnEnd, HandState stateOnBackStart,
                           HandState stateOnBackEnd, float zRot) {
  BeginPointing(zRot);
  glm::vec2 from(TutorPlacement::ScreenPos(fromPos, isWorldFrom));
  glm::vec2 to(TutorPlacement::ScreenPos(toPos, isWorldTo));
  handRoutine = StartRoutine(C_MoveFromTo(from, to, timeTo, timeBack, delay, stateOnStart,
                                          stateOnEnd, stateOnBackStart, stateOnBackEnd));
}

Routine TutorHand::C_MoveFromTo(glm::vec2 from, glm::vec2 to, float timeTo, float timeBack,
                                float delay, HandState stateOnStart, HandState stateOnEnd,
                                HandState stateOnBackStart, HandState stateOnBackEnd) {
  while (true) {
    Place(from);
    SetState(stateOnStart);
    co_await Seconds(delay);
    for (float t = 0; t < timeTo;) {
      co_await NextFrame();
      t += Time::DeltaTime();
      Place(from + (to - from) * std::clamp(t / timeTo, 0.0f, 1.0f));
    }
    SetState(stateOnEnd);
    co_await Seconds(delay);
    if (timeBack == 0) {
      co_await Seconds(delay);
      // With nothing to wait for, a cycle must still give the frame back.
      if (delay <= 0 && timeTo <= 0) co_await NextFrame();
      continue;
    }
    SetState(stateOnBackStart);
    co_await Seconds(delay);
    for (float t = 0; t < timeBack;) {
      co_await NextFrame();
      t += Time::DeltaTime();
      Place(to + (from - to) * std::clamp(t / timeBack, 0.0f, 1.0f));
    }
    SetState(stateOnBackEnd);
    co_await Seconds(delay);
    co_await Seconds(delay);
    if (delay <= 0 && timeTo <= 0 && timeBack <= 0) co_await NextFrame();
  }
}

}  // namespace stk
