#pragma once
// Turns desktop mouse, wheel and touch input into pointer records, without any SDL types so
// it can be tested on its own.
//
// - The left button is pointer 0; touch fingers get ids 1000, 1001, ... (the lowest free).
// - The wheel becomes a short two-finger pinch around the cursor (ids 900 and 901): both go
//   down one frame, move apart (wheel away from the player) or together the next, and are
//   released the frame after. Every leg travels farther than the tap distance, so the
//   gesture code sees a pinch and never a tap. Small trackpad scrolls add up until they are
//   worth one pinch.
// - Right-drag is a single synthetic finger (id 902), which the gesture code reads as a pan.
//
// Positions come in as window pixels with the origin at the top-left and leave with the
// origin at the bottom-left.
#include "platform/input/InputQueue.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>

namespace stk {

class PointerMapper {
 public:
  static constexpr int kMousePointer = 0;
  static constexpr int kWheelPointerA = 900;
  static constexpr int kWheelPointerB = 901;
  static constexpr int kPanPointer = 902;
  static constexpr int kFirstFinger = 1000;
  static constexpr float kWheelStepPixels = 40.0f;  // radial travel of each finger per notch
  static constexpr float kMinWheelTravel = 24.0f;   // just over the tap distance (22.4 px)
  static constexpr float kMaxWheelTravel = 160.0f;  // per pinch; the rest waits its turn
  static constexpr float kWheelStartGap = 12.0f;    // half distance of a spreading pinch

  enum class Button { Left, Right, Middle };

  explicit PointerMapper(InputQueue& queue) : queue_(queue) {}

  void SetScreenHeight(float pixels) { screenHeight_ = pixels; }

  // Once per frame, before the frame's events: advances a wheel pinch by one step.
  void BeginFrame();

  void MouseButton(Button button, bool down, glm::vec2 windowPixels);
  void MouseMove(glm::vec2 windowPixels);
  void MouseWheel(float notches, glm::vec2 windowPixels);  // > 0: away from the player
  void FingerDown(std::int64_t finger, glm::vec2 windowPixels);
  void FingerMove(std::int64_t finger, glm::vec2 windowPixels);
  void FingerUp(std::int64_t finger, glm::vec2 windowPixels);

  // Releases every held pointer where it is (focus lost, window hidden).
  void CancelAll();

  bool WheelPinchActive() const { return wheelStage_ != WheelStage::Idle; }

 private:
  enum class WheelStage { Idle, Pressed, Moved };
  glm::vec2 ToScreen(glm::vec2 windowPixels) const;
  void Push(int id, glm::vec2 position, PointerSample::Phase phase);
  void StartWheelPinch();
  int FreeFingerId() const;

  InputQueue& queue_;
  float screenHeight_ = 720.0f;
  bool leftHeld_ = false, rightHeld_ = false;
  glm::vec2 mouse_{0.0f};
  std::map<std::int64_t, int> fingers_;  // device finger -> pointer id
  std::map<int, glm::vec2> fingerPositions_;

  WheelStage wheelStage_ = WheelStage::Idle;
  float wheelPending_ = 0;  // radial travel still to deliver, + apart, - together
  float wheelTravel_ = 0;   // travel of the pinch under way
  glm::vec2 wheelCentre_{0.0f};
  glm::vec2 wheelA_{0.0f}, wheelB_{0.0f};
};

}  // namespace stk
