#pragma once
// Base of every game and engine component. Handlers are virtual and empty by default; the
// engine calls them at fixed moments (see Engine.h for the frame order).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace stk {

class SceneObject;
class Transform;
struct TypeInfo;
struct PointerEventData;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject* Object() const { return object_; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Sets the flag without handlers (objects being built or copied).
  void SetEnabledQuiet(bool enabled);
  // Enabled, created, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  virtual const TypeInfo& Type() const = 0;

  // ---- handlers ----
  virtual void Awake() {}      // creation: the first time the object is active in the hierarchy
  virtual void OnEnable() {}   // activation
  virtual void OnDisable() {}  // deactivation
  virtual void Start() {}      // before the first frame
  // Each frame. A component type that keeps this empty body is dropped from the frame's
  // calls after the first one.
  virtual void Update() { updateIsEmpty_ = true; }
  virtual void OnApplicationQuit() {}
  // The application went to the background (true: no frames until it comes back, and the
  // system may end it meanwhile without another call) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnDestroy() {}
  // UI components: pointer events from the pointer event system.
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  // A collider on this object was pressed by the pointer.
  virtual void OnColliderPointerDown() {}
  // Whether the pointer event system should offer pointer events to this component.
  virtual bool TakesPointerInput() const { return false; }

  // ---- routines ----
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  std::size_t RoutineCount() const { return routineSlots_.size(); }

  // ---- resting ----
  // A component with nothing to do each frame until something starts it again (a sound
  // source that is not playing, an effect with no particles) leaves the frame's Update calls;
  // WakeUpdates brings it back to its place, and so does switching it or its object on.
  void RestUpdates();
  void WakeUpdates();

  // ---- engine bookkeeping ----
  bool Created() const { return awoken_; }
  bool Started() const { return started_; }
  std::uint64_t CreationIndex() const { return creationIndex_; }
  int HandlerOrder() const;
  static constexpr std::uint32_t kNoSlot = 0xffffffffu;

 private:
  friend class SceneObject;
  friend class Scheduler;
  friend class Engine;
  friend class Scene;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool updateIsEmpty_ = false;
  // Where the engine keeps this component in its handler lists, so that freeing it needs
  // no search (kNoSlot: in none).
  std::uint8_t listNo_ = 0;
  std::uint32_t updateSlot_ = kNoSlot;
  // Its place among the frame's calls: they run in this order, and a component set aside
  // while hidden, switched off or not yet started comes back to the same place.
  std::uint64_t tickOrder_ = 0;
  bool ticking_ = false;        // in the frame's call list
  bool parked_ = false;         // set aside until it can be called again
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool startQueued_ = false;
  std::uint64_t creationIndex_ = 0;
  std::vector<std::uint32_t> routineSlots_;
};

}  // namespace stk
