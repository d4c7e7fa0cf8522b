#pragma once
// The one engine object: time, routines, scenes, the component lists and the services.
//
// Frame order: input delivered -> fixed physics steps (physics routines resume after each)
// -> first-frame handlers -> each-frame handlers -> late hooks (navigation) -> routines
// waiting for a frame, seconds or a condition -> render -> end-of-frame routines ->
// deferred destruction, scene loads and unloads.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace stk {

class Component;
class SceneObject;

enum class FramePhase { Input, FixedStep, LateUpdate, Render, EndOfFrame };

class Engine {
 public:
  static Engine& Get() { return instance_ ? *instance_ : Create(); }
  // Tears everything down and starts a fresh engine (tests, and between runs).
  static void Reset();

  TimeState& GetTime() { return time_; }
  Scheduler& GetScheduler() { return scheduler_; }
  SceneManager& Scenes() { return scenes_; }

  // One frame of the given real step.
  void Frame(double realStep);
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Application-exit handlers of every live component.
  void ApplicationQuit();
  // The application goes to the background or comes back: the pause handlers of every live
  // component, once per change. The runner runs no frames while paused, so game time stands.
  void ApplicationPause(bool paused);
  bool Paused() const { return paused_; }

  // Deferred: the object and its subtree go at the end of the frame.
  void Destroy(SceneObject* object);
  bool IsAlive(std::uint64_t objectId) const;
  SceneObject* FindAlive(std::uint64_t objectId) const;

  // Subsystems outside the core hook into the frame here.
  using HookId = std::uint32_t;
  HookId AddHook(FramePhase phase, std::function<void()> hook);
  void RemoveHook(HookId id);

  // Services, one object per type (store, clock, haptics, audio, ...).
  template <class T>
  void SetService(std::shared_ptr<T> service) {
    services_[std::type_index(typeid(T))] = std::move(service);
  }
  template <class T>
  T* Service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // ---- bookkeeping used by scene objects ----
  std::uint64_t NextObjectId() { return ++lastObjectId_; }
  std::uint64_t NextCreationIndex() { return ++lastCreationIndex_; }
  void OnObjectCreated(SceneObject* o);
  void OnObjectFreed(SceneObject* o);
  void OnComponentFreed(Component* c);
  // Runs deactivation handlers, then creation and activation handlers, for a hierarchy change.
  void ProcessActivation(std::vector<Component*>& becameActive,
                         std::vector<Component*>& becameInactive);
  void DeliverEnable(Component* c);
  void DeliverDisable(Component* c);
  // A component set aside from the frame's calls may be called again: back to its place.
  void Unpark(Component* c);
  // Sets a component aside from the frame's calls until it is woken (Component::RestUpdates).
  void Rest(Component* c);
  std::size_t ComponentCount() const;

 private:
  Engine();
  ~Engine();
  static Engine& Create();
  void RunHooks(FramePhase phase);
  void RunStarts();
  void RunUpdates();
  void CompactUpdateLists();
  void DropIdleTypes();

  TimeState time_;
  Scheduler scheduler_;
  SceneManager scenes_;
  bool quitRequested_ = false;
  bool paused_ = false;
  std::uint64_t lastObjectId_ = 0;
  std::uint64_t lastCreationIndex_ = 0;
  std::unordered_map<std::uint64_t, SceneObject*> alive_;
  std::vector<SceneObject*> toDestroy_;
  // Components by handler order (-3..0), in creation order.
  std::vector<Component*> updateLists_[4];
  // The same, less those whose type has no each-frame handler and those set aside while they
  // cannot be called (hidden, switched off, not started): the frame calls only these. Kept
  // in the order of their creation handlers; a freed or set-aside entry is left empty (its
  // order kept) until the end of the frame.
  struct TickEntry {
    Component* c;
    std::uint64_t order;
  };
  std::vector<TickEntry> tickLists_[4];
  std::uint64_t lastTickOrder_ = 0;
  // The list and the place the frame's calls have reached (-1: not calling).
  int passList_ = -1;
  std::size_t passIndex_ = 0;
  std::vector<Component*> startQueue_;
  bool updateListsDirty_ = false;
  // Types found to have no each-frame handler (all objects of a type share it): their
  // components, active or not, leave the frame's call list, and new ones never join it.
  std::unordered_set<std::type_index> idleTypes_;
  bool idleTypeFound_ = false;
  struct Hook {
    HookId id;
    FramePhase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  HookId lastHook_ = 0;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  static Engine* instance_;
};

}  // namespace stk
