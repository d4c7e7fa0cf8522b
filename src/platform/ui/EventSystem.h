#pragma once
// The pointer event system: drains the input queue once per frame (at the engine's input
// phase) and sends pointer down, drag, up and click to the widgets under the pointers.
//
// - Every pointer that goes down gets one record (PointerEventData) that stays at the same
//   address and is updated every frame while the pointer is held: position, delta since the
//   previous frame (zero when it did not move), press position and press time (real time).
//   A released record stays readable until the next frame's input.
// - The target of a press is the topmost widget under it that takes the pointer: screen
//   canvases from the highest sorting order down, within a canvas later objects in
//   hierarchy order on top; only objects active in the hierarchy; Image/Text with
//   raycastTarget, or any component whose TakesPointerInput() is true. The events go to the
//   nearest object from there upwards with a component that takes pointer input (an icon
//   on a button presses the button); a widget that only blocks (an image) swallows them.
//   Drag and up go to the object that got the down; click follows when the release is over
//   that same object.
// - Presses of the primary pointer that land on no widget, or on a pointer component that is
//   not a button or slider (the game's full-screen play surface), are also handed to the
//   world press handler, which the application binds to the collider presses of physics.
//   Panels, buttons and sliders keep their presses from the world.
// - The primary pointer is the mouse's left button (0) or the first finger that goes down
//   while no other finger is held; the desktop's synthetic wheel and pan pointers (900-999)
//   are never primary.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/PointerEventData.h"
#include "platform/input/InputQueue.h"

namespace stk {

class Canvas;
class Component;
class SceneObject;

class EventSystem {
 public:
  // The engine's event system, created (and hooked into the frame) on first use.
  static EventSystem& Get();
  // The event system if one was created for the current engine.
  static EventSystem* Find();

  EventSystem() = default;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The window (or a script) fills this queue; Process drains it.
  InputQueue& Queue() { return queue_; }
  void InjectPointer(const PointerSample& sample) { queue_.PushPointer(sample); }
  // One frame of input: runs at the engine's input phase.
  void Process();

  bool WasPrimaryReleasedThisFrame() const { return primaryReleased_; }
  bool WasPrimaryPressedThisFrame() const { return primaryPressed_; }
  // Whether the last known position of the pointer is over a widget that takes the pointer.
  bool IsPointerOverWidget(int pointerId) const;
  int PointerCount() const { return static_cast<int>(held_.size()); }
  // The live record of a held pointer, or null.
  PointerEventData* Pointer(int pointerId) const;
  const std::vector<KeyEvent>& KeysThisFrame() const { return keys_; }
  // Receives the screen point of presses that reach the world (see above).
  void SetWorldPressHandler(std::function<void(glm::vec2)> handler) {
    worldPress_ = std::move(handler);
  }

  // ---- hit testing ----
  // The topmost widget under a screen point that takes the pointer, or null.
  SceneObject* Raycast(glm::vec2 screenPoint) const;
  // The object a press at the point would send its events to, or null.
  SceneObject* HandlerAt(glm::vec2 screenPoint) const;
  // Live root screen canvases in drawing order (lowest sorting order first).
  std::vector<Canvas*> ScreenCanvases() const;
  // Live root world canvases, in creation order.
  std::vector<Canvas*> WorldCanvases() const;
  void AddCanvas(Canvas* canvas);

 private:
  struct Held {
    std::unique_ptr<PointerEventData> data;
    std::uint64_t handlerId = 0;  // object that got the down (0: none)
    glm::vec2 frameStart{0.0f};   // position at the start of this frame's input
    bool primary = false;
  };

  void Handle(const PointerSample& sample);
  void Down(const PointerSample& sample);
  void Up(int id, glm::vec2 position, bool allowClick);
  // Delta of the frame so far, with a drag event when the pointer moved.
  void UpdateDelta(Held& h);
  bool IsPrimaryCandidate(int id) const;
  SceneObject* HandlerObject(const Held& h) const;
  static SceneObject* HandlerFor(SceneObject* hit);
  static bool ReachesWorld(SceneObject* hit, SceneObject* handler);
  static void Deliver(SceneObject* target, void (Component::*handler)(PointerEventData&),
                      PointerEventData& data);
  std::vector<Canvas*> LiveCanvases(bool screen) const;

  InputQueue queue_;
  std::map<int, Held> held_;
  std::vector<std::unique_ptr<PointerEventData>> released_;  // freed at the next frame
  std::map<int, glm::vec2> lastPositions_;
  std::vector<KeyEvent> keys_;
  bool primaryReleased_ = false;
  bool primaryPressed_ = false;
  std::function<void(glm::vec2)> worldPress_;
  struct CanvasEntry {
    std::uint64_t objectId;
    Canvas* canvas;
  };
  mutable std::vector<CanvasEntry> canvases_;
};

}  // namespace stk
