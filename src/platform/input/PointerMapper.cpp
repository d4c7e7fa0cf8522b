/*
 * Translates window events into PointerSample records on the queue, with y flipped to a
 * bottom-left origin. Buttons and fingers push at once, whereas wheel notches only add to
 * wheelPending_, which BeginFrame plays out as Down, Move and Up on successive calls. The held
 * flags, the finger maps and wheelStage_ record what is down, so that repeated events are filtered
 * and CancelAll knows what to release.
 */
#include "platform/input/PointerMapper.h"

#include <algorithm>
#include <cmath>

namespace stk {

using Phase = PointerSample::Phase;

// Rows run from 0 to height - 1: at height 720, row 0 becomes 719 and row 719 becomes 0.
glm::vec2 PointerMapper::ToScreen(glm::vec2 p) const { return {p.x, screenHeight_ - 1.0f - p.y}; }

void PointerMapper::Push(int id, glm::vec2 position, Phase phase) {
  queue_.PushPointer({id, position, phase});
}

void PointerMapper::BeginFrame() {
  switch (wheelStage_) {
    case WheelStage::Idle:
      // One notch (40) is enough by itself; scrolls of a quarter notch add 10 each and reach the
      // 24 on the third.
      if (std::abs(wheelPending_) >= kMinWheelTravel) StartWheelPinch();
      break;
    case WheelStage::Pressed:
      wheelA_.x -= wheelTravel_;
      wheelB_.x += wheelTravel_;
      Push(kWheelPointerA, wheelA_, Phase::Move);
      Push(kWheelPointerB, wheelB_, Phase::Move);
      wheelStage_ = WheelStage::Moved;
      break;
    case WheelStage::Moved:
      Push(kWheelPointerA, wheelA_, Phase::Up);
      Push(kWheelPointerB, wheelB_, Phase::Up);
      wheelStage_ = WheelStage::Idle;
      break;
  }
}

// Fingers start close together to spread, or far enough apart to close in without
// crossing the centre.
void PointerMapper::StartWheelPinch() {
  wheelTravel_ = std::clamp(wheelPending_, -kMaxWheelTravel, kMaxWheelTravel);
  // Five notches (200) give a pinch of 160 now and leave 40 for the next one.
  wheelPending_ -= wheelTravel_;
  // One notch forward starts each finger 12 from the centre and ends at 52; one notch back starts
  // at 12 + 40 = 52 and ends at 12.
  const float gap = wheelTravel_ > 0 ? kWheelStartGap : kWheelStartGap - wheelTravel_;
  wheelA_ = wheelCentre_ - glm::vec2(gap, 0.0f);
  wheelB_ = wheelCentre_ + glm::vec2(gap, 0.0f);
  Push(kWheelPointerA, wheelA_, Phase::Down);
  Push(kWheelPointerB, wheelB_, Phase::Down);
  wheelStage_ = WheelStage::Pressed;
}

void PointerMapper::MouseWheel(float notches, glm::vec2 windowPixels) {
  if (!std::isfinite(notches) || notches == 0.0f) return;
  // A change of direction drops what was left of the other way.
  if (wheelPending_ != 0 && (wheelPending_ > 0) != (notches > 0)) wheelPending_ = 0;
  wheelPending_ += notches * kWheelStepPixels;
  // A scroll during a pinch adds travel but keeps the centre, so leftover travel plays around the
  // earlier point unless another scroll arrives while idle.
  if (wheelStage_ == WheelStage::Idle) wheelCentre_ = ToScreen(windowPixels);
}

void PointerMapper::MouseButton(Button button, bool down, glm::vec2 windowPixels) {
  mouse_ = ToScreen(windowPixels);
  bool* held = button == Button::Left    ? &leftHeld_
               : button == Button::Right ? &rightHeld_
                                         : nullptr;
  // The middle button has no pointer, and a repeated press or stray release must not queue a
  // second Down or an unmatched Up.
  if (!held || *held == down) return;
  *held = down;
  Push(button == Button::Left ? kMousePointer : kPanPointer, mouse_,
       down ? Phase::Down : Phase::Up);
}

void PointerMapper::MouseMove(glm::vec2 windowPixels) {
  mouse_ = ToScreen(windowPixels);
  if (leftHeld_) Push(kMousePointer, mouse_, Phase::Move);
  if (rightHeld_) Push(kPanPointer, mouse_, Phase::Move);
}

int PointerMapper::FreeFingerId() const {
  // fingerPositions_ doubles as the set of ids in use, so it has to change together with fingers_.
  int id = kFirstFinger;
  while (fingerPositions_.count(id)) ++id;
  return id;
}

void PointerMapper::FingerDown(std::int64_t finger, glm::vec2 windowPixels) {
  if (fingers_.count(finger)) FingerUp(finger, windowPixels);  // a lost release
  const int id = FreeFingerId();
  const glm::vec2 p = ToScreen(windowPixels);
  fingers_[finger] = id;
  fingerPositions_[id] = p;
  Push(id, p, Phase::Down);
}

void PointerMapper::FingerMove(std::int64_t finger, glm::vec2 windowPixels) {
  const auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  const glm::vec2 p = ToScreen(windowPixels);
  fingerPositions_[it->second] = p;
  Push(it->second, p, Phase::Move);
}

void PointerMapper::FingerUp(std::int64_t finger, glm::vec2 windowPixels) {
  const auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  Push(it->second, ToScreen(windowPixels), Phase::Up);
  // Goes first, because erasing from fingers_ invalidates the iterator that supplies the id.
  fingerPositions_.erase(it->second);
  fingers_.erase(it);
}

void PointerMapper::CancelAll() {
  if (leftHeld_) Push(kMousePointer, mouse_, Phase::Up);
  if (rightHeld_) Push(kPanPointer, mouse_, Phase::Up);
  leftHeld_ = rightHeld_ = false;
  for (const auto& [finger, id] : fingers_) Push(id, fingerPositions_[id], Phase::Up);
  fingers_.clear();
  fingerPositions_.clear();
  if (wheelStage_ != WheelStage::Idle) {
    Push(kWheelPointerA, wheelA_, Phase::Up);
    Push(kWheelPointerB, wheelB_, Phase::Up);
  }
  wheelStage_ = WheelStage::Idle;
  // Leftover travel could otherwise start a new pinch on the next BeginFrame.
  wheelPending_ = 0;
}

}  // namespace stk
