/*
 * Points a hand picture at things for the tutorial. Each pointing or moving order goes through
 * BeginPointing, which shows the picture, resets its pose and stops the earlier routine; the order
 * then places this component's object or starts a routine that does. The place on screen belongs
 * to this object's transform, while Update shifts and scales only the picture around its rest
 * position. That pose follows from _state and the animator's normalized time.
 */
#include "ui/tutor/TutorHand.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/media/Animator.h"
#include "platform/ui/RectTransform.h"
#include "ui/tutor/TutorPlacement.h"

namespace stk {

STK_REGISTER_COMPONENT(TutorHand)

TutorHand* TutorHand::Instance = nullptr;

void TutorHand::Reflect(TypeBuilder<TutorHand>& t) {
  t.Field("hand", &TutorHand::hand)
      .Field("keepClearOf", &TutorHand::keepClearOf)
      .Method("Hide", &TutorHand::Hide);
}

glm::vec2 TutorHand::ConvertPos(const glm::vec3& pos) { return TutorPlacement::ConvertPos(pos); }

void TutorHand::Awake() {
  Instance = this;
  anim = hand ? hand->GetComponent<Animator>() : nullptr;
  // The rest position is read once, before any pose has shifted the picture, since Update adds its
  // offsets to it. Without a RectTransform _picPosed stays false, and Update and RestPose leave
  // the picture alone.
  if (auto* pic = hand ? hand->GetComponent<RectTransform>() : nullptr) {
    _picRest = pic->anchoredPosition;
    _picPosed = true;
  }
  Object()->SetActive(true);
  // The picture waits for the first pointing order.
  if (hand) hand->SetActive(false);
}

void TutorHand::OnDestroy() {
  // Another hand may have taken over Instance by now; its entry must stay.
  if (Instance == this) Instance = nullptr;
}

namespace {

constexpr float kPi = 3.14159265f;

// How far the finger is pressed in (0 up, 1 down) at a point of a clip.
float Press(HandState state, float t) {
  switch (state) {
    case HandState::Clicking: {
      // Rest, press down quickly, hold a moment, lift: one tap a cycle.
      const float cycle = t - std::floor(t);
      // The whole part of t is dropped, so the tap repeats. At t = 3.425 the cycle is 0.425 and
      // the press (0.425 - 0.35) / 0.15 = 0.5, halfway down; at 3.75 it is 0.5 again, halfway up.
      if (cycle < 0.35f) return 0.0f;
      if (cycle < 0.5f) return (cycle - 0.35f) / 0.15f;
      if (cycle < 0.65f) return 1.0f;
      if (cycle < 0.85f) return 1.0f - (cycle - 0.65f) / 0.2f;
      return 0.0f;
    }
    // Clamped, not wrapped: after one run of the clip the finger stays down here, and stays up for
    // ClickUp.
    case HandState::ClickDown:
      return std::clamp(t, 0.0f, 1.0f);
    case HandState::ClickUp:
      return 1.0f - std::clamp(t, 0.0f, 1.0f);
    default:
      return 0.0f;
  }
}

}  // namespace

void TutorHand::Update() {
  if (!hand || !hand->ActiveSelf() || !_picPosed) return;
  auto* pic = hand->GetComponent<RectTransform>();
  if (!pic) return;
  // Without an animator the time stays 0, which gives a still pose.
  const float t = anim ? anim->NormalizedTime() : 0.0f;
  const float press = Press(_state, t);
  glm::vec2 offset(0.0f);
  if (_state == HandState::Eight) {
    const float cycle = t - std::floor(t);
    // x swings once a cycle and y twice, which draws an eight lying on its side, 60 wide and 30
    // high. At cycle 0.125 the offset is about (21.2, 15).
    offset = {30.0f * std::sin(2 * kPi * cycle), 15.0f * std::sin(4 * kPi * cycle)};
  }
  // Pressing, the hand moves its fingertip onto the point and shrinks a little, as a
  // finger does that touches the glass.
  offset += glm::vec2(-6.0f, 6.0f) * press;
  // Fully pressed, the picture is shifted by (-6, 6) and scaled to 0.86.
  const float scale = 1.0f - 0.14f * press;
  if (pic->anchoredPosition != _picRest + offset) pic->SetAnchoredPosition(_picRest + offset);
  hand->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

void TutorHand::SetState(HandState state) {
  // _state drives the pose in Update and the same value goes to the animator as a number, so
  // renumbering HandState changes what the animator receives.
  _state = state;
  if (anim) anim->SetInteger("State", static_cast<int>(state));
}

void TutorHand::Place(glm::vec2 p) { GetTransform().SetPosition({p, 0.0f}); }

void TutorHand::Hide() {
  // A move loop left running would go on placing the hand and setting its own states after this.
  StopAllRoutines();
  SetState(HandState::Static);
  if (hand) hand->SetActive(false);
}

// Update skips a hidden picture, so one hidden in mid-press stays shifted and shrunk until this
// puts it back.
void TutorHand::RestPose() {
  auto* pic = hand && _picPosed ? hand->GetComponent<RectTransform>() : nullptr;
  if (!pic) return;
  pic->SetAnchoredPosition(_picRest);
  hand->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void TutorHand::BeginPointing(float zRot) {
  if (hand) hand->SetActive(true);
  // Placed and kept on screen by the picture at rest; a press only moves it inward.
  RestPose();
  GetTransform().SetEulerAngles({0.0f, 0.0f, zRot});
  // Only one routine may place the hand at a time. Callers start theirs after BeginPointing, never
  // before, or it would be stopped here.
  StopRoutine(handRoutine);
}

void TutorHand::HandPoint(glm::vec3 pos, bool isWorld, HandState state, float zRot) {
  BeginPointing(zRot);
  glm::vec3 at = TutorPlacement::ScreenPos(pos, isWorld);
  // Must come before KeepClear, which measures the picture's rectangle where it stands now and
  // moves this object by the difference.
  GetTransform().SetPosition(at);
  // The picture is kept on screen and off the HUD; it may leave the point a little then.
  TutorPlacement::KeepClear(Object(), hand, glm::vec2(at), {0.5f, 0.5f}, keepClearOf);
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
    // The offset is added before the projection, so it is in world units for a world target and in
    // screen units otherwise. Once the target is gone the loop ends, and the hand stays shown at
    // its last place until the next order or Hide.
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
                           float timeTo, float delay, HandState stateOnStart, HandState stateOnEnd,
                           float zRot) {
  // A timeBack of 0 means no way back, so the two back states passed here are never used.
  MoveFromTo(fromPos, isWorldFrom, toPos, isWorldTo, timeTo, 0.0f, delay, stateOnStart, stateOnEnd,
             stateOnEnd, stateOnEnd, zRot);
}

void TutorHand::MoveFromTo(glm::vec3 fromPos, bool isWorldFrom, glm::vec3 toPos, bool isWorldTo,
                           float timeTo, float timeBack, float delay, HandState state, float zRot) {
  MoveFromTo(fromPos, isWorldFrom, toPos, isWorldTo, timeTo, timeBack, delay, state, state, state,
             state, zRot);
}

void TutorHand::MoveFromTo(glm::vec3 fromPos, bool isWorldFrom, glm::vec3 toPos, bool isWorldTo,
                           float timeTo, float timeBack, float delay, HandState stateOnStart,
                           HandState stateOnEnd, HandState stateOnBackStart,
                           HandState stateOnBackEnd, float zRot) {
  BeginPointing(zRot);
  // Both ends are projected once, at the order: unlike the follow routine, the move does not track
  // a camera that turns or travels meanwhile.
  glm::vec2 from(TutorPlacement::ScreenPos(fromPos, isWorldFrom));
  glm::vec2 to(TutorPlacement::ScreenPos(toPos, isWorldTo));
  handRoutine = StartRoutine(C_MoveFromTo(from, to, timeTo, timeBack, delay, stateOnStart,
                                          stateOnEnd, stateOnBackStart, stateOnBackEnd));
}

Routine TutorHand::C_MoveFromTo(glm::vec2 from, glm::vec2 to, float timeTo, float timeBack,
                                float delay, HandState stateOnStart, HandState stateOnEnd,
                                HandState stateOnBackStart, HandState stateOnBackEnd) {
  // Runs until StopRoutine or StopAllRoutines ends it. With timeTo 1 and delay 0.5 a one-way cycle
  // takes about 0.5 + 1 + 0.5 + 0.5 = 2.5 seconds, after which the hand jumps back to the start;
  // with timeBack 1 a cycle takes about 5.
  while (true) {
    Place(from);
    SetState(stateOnStart);
    co_await Seconds(delay);
    for (float t = 0; t < timeTo;) {
      co_await NextFrame();
      t += Time::DeltaTime();
      // The last frame usually overshoots: at t = 1.02 of 1 the clamp stops the hand at the end
      // point. The division is never by zero, as the loop is not entered when timeTo is 0.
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
