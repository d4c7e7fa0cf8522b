#include "platform/core/Engine.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace stk {

Engine* Engine::instance_ = nullptr;

Engine& Engine::Create() {
  if (!instance_) instance_ = new Engine();
  return *instance_;
}

void Engine::Reset() {
  if (instance_) {
    Engine* old = instance_;
    old->scenes_.Clear();
    old->scheduler_.Clear();
    instance_ = nullptr;  // a fresh engine answers Get() from here on
    delete old;
  }
  instance_ = new Engine();
}

Engine::Engine() { Time::current_ = &time_; }

Engine::~Engine() {
  // Scenes reach back into the engine while they go; keep this object answering Get().
  Engine* saved = instance_;
  instance_ = this;
  scenes_.Clear();
  scheduler_.Clear();
  services_.clear();
  instance_ = saved == this ? nullptr : saved;
  if (Time::current_ == &time_) Time::current_ = instance_ ? &instance_->time_ : nullptr;
}

void Engine::OnObjectCreated(SceneObject* o) { alive_[o->Id()] = o; }
void Engine::OnObjectFreed(SceneObject* o) { alive_.erase(o->Id()); }

namespace {
// Clears c's entry at its recorded slot; searches the list only if the record is off.
void ClearEntry(std::vector<Component*>& list, std::uint32_t& slot, Component* c) {
  if (slot == Component::kNoSlot) return;
  if (slot < list.size() && list[slot] == c) {
    list[slot] = nullptr;
  } else {
    std::replace(list.begin(), list.end(), c, static_cast<Component*>(nullptr));
  }
  slot = Component::kNoSlot;
}

void Compact(std::vector<Component*>& list, std::uint32_t Component::*slot) {
  std::erase(list, nullptr);
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<std::uint32_t>(i);
}

template <class Entry>
auto FindOrder(std::vector<Entry>& list, std::uint64_t order) {
  return std::lower_bound(list.begin(), list.end(), order,
                          [](const Entry& e, std::uint64_t o) { return e.order < o; });
}
}  // namespace

void Engine::OnComponentFreed(Component* c) {
  scheduler_.StopAll(c);
  ClearEntry(updateLists_[c->listNo_], c->updateSlot_, c);
  if (c->ticking_) {
    auto& list = tickLists_[c->listNo_];
    auto it = FindOrder(list, c->tickOrder_);
    if (it != list.end() && it->c == c) it->c = nullptr;
    c->ticking_ = false;
  }
  c->parked_ = false;
  if (c->startQueued_)
    std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
  updateListsDirty_ = true;
}

void Engine::Rest(Component* c) {
  if (!c->ticking_) return;
  auto& list = tickLists_[c->listNo_];
  auto it = FindOrder(list, c->tickOrder_);
  if (it != list.end() && it->c == c) it->c = nullptr;
  c->ticking_ = false;
  c->parked_ = true;
  updateListsDirty_ = true;
}

std::size_t Engine::ComponentCount() const {
  std::size_t n = 0;
  for (auto& list : updateLists_) n += list.size();
  return n;
}

bool Engine::IsAlive(std::uint64_t id) const {
  auto it = alive_.find(id);
  return it != alive_.end() && !it->second->IsDestroyed();
}

SceneObject* Engine::FindAlive(std::uint64_t id) const {
  auto it = alive_.find(id);
  return it == alive_.end() || it->second->IsDestroyed() ? nullptr : it->second;
}

void Engine::DeliverEnable(Component* c) {
  if (c->enabledCalled_) return;
  c->enabledCalled_ = true;
  c->OnEnable();
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue_.push_back(c);
  }
}

void Engine::DeliverDisable(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

void Engine::ProcessActivation(std::vector<Component*>& becameActive,
                               std::vector<Component*>& becameInactive) {
  for (Component* c : becameInactive) {
    // Routines end with the object's activity, whether or not the component is enabled.
    scheduler_.StopAll(c);
    DeliverDisable(c);
  }
  if (becameActive.empty()) return;
  std::stable_sort(becameActive.begin(), becameActive.end(), [](Component* a, Component* b) {
    int oa = a->HandlerOrder(), ob = b->HandlerOrder();
    return oa != ob ? oa < ob : a->creationIndex_ < b->creationIndex_;
  });
  for (Component* c : becameActive) {
    if (c->parked_) Unpark(c);
    // A handler earlier in the batch may have deactivated this object again.
    if (!c->object_->ActiveInHierarchy()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      int order = std::clamp(c->HandlerOrder(), -3, 0);
      c->listNo_ = static_cast<std::uint8_t>(order + 3);
      c->updateSlot_ = static_cast<std::uint32_t>(updateLists_[order + 3].size());
      updateLists_[order + 3].push_back(c);
      c->tickOrder_ = ++lastTickOrder_;
      if (idleTypes_.empty() || !idleTypes_.contains(std::type_index(typeid(*c)))) {
        tickLists_[order + 3].push_back({c, c->tickOrder_});
        c->ticking_ = true;
      }
      c->Awake();
      if (!c->object_->ActiveInHierarchy()) continue;
    }
    if (c->enabled_) DeliverEnable(c);
  }
}

void Engine::Destroy(SceneObject* object) {
  if (!object || object->destroyed_) return;
  // Deactivation handlers run now; memory goes at the end of the frame.
  std::vector<Component*> on, off;
  object->VisitSubtree(true, [&](const SceneObject* o) {
    const_cast<SceneObject*>(o)->destroyed_ = true;
    return true;
  });
  object->RefreshHierarchyState(on, off);
  ProcessActivation(on, off);
  object->VisitSubtree(true, [&](const SceneObject* o) {
    for (auto& c : o->components_) {
      if (c->awoken_) c->OnDestroy();
    }
    return true;
  });
  toDestroy_.push_back(object);
}

Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back({++lastHook_, phase, std::move(hook)});
  return lastHook_;
}

void Engine::RemoveHook(HookId id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase == phase) hooks_[i].fn();
  }
}

void Engine::RunStarts() {
  // Components that become ready during this pass get their first frame in it as well.
  while (!startQueue_.empty()) {
    std::vector<Component*> batch;
    batch.swap(startQueue_);
    std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) {
      if (!a || !b) return a != nullptr && b == nullptr;
      int oa = a->HandlerOrder(), ob = b->HandlerOrder();
      return oa != ob ? oa < ob : a->creationIndex_ < b->creationIndex_;
    });
    for (Component*& c : batch) {
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_) continue;
      if (!c->IsActiveAndEnabled()) continue;  // queued again at its next activation
      c->started_ = true;
      if (c->parked_) Unpark(c);
      c->Start();
    }
  }
}

void Engine::Unpark(Component* c) {
  c->parked_ = false;
  if (c->ticking_ || !c->awoken_) return;
  if (!idleTypes_.empty() && idleTypes_.contains(std::type_index(typeid(*c)))) return;
  auto& list = tickLists_[c->listNo_];
  auto it = FindOrder(list, c->tickOrder_);
  c->ticking_ = true;
  if (it != list.end() && it->order == c->tickOrder_) {
    it->c = c;  // its place is still there, empty since it was set aside this frame
    return;
  }
  std::size_t at = static_cast<std::size_t>(it - list.begin());
  list.insert(it, {c, c->tickOrder_});
  // The frame's calls go on after the component they are at, wherever it now lies.
  if (passList_ == c->listNo_ && at <= passIndex_) ++passIndex_;
}

void Engine::RunUpdates() {
  // Components created during this pass get their first update next frame.
  const std::uint64_t newcomers = lastTickOrder_;
  for (int l = 0; l < 4; ++l) {
    auto& list = tickLists_[l];
    passList_ = l;
    for (passIndex_ = 0; passIndex_ < list.size(); ++passIndex_) {
      const TickEntry e = list[passIndex_];
      if (e.order > newcomers) break;
      Component* c = e.c;
      if (!c) continue;
      if (!(c->started_ && c->enabled_ && c->object_->ActiveInHierarchy())) {
        // Hidden, switched off or not started: set aside until that changes, so that the
        // frame does not look at it again every time.
        list[passIndex_].c = nullptr;
        c->ticking_ = false;
        c->parked_ = true;
        updateListsDirty_ = true;
        continue;
      }
      c->Update();
      if (c->updateIsEmpty_ && c->ticking_) {
        auto it = FindOrder(list, e.order);
        if (it != list.end() && it->c == c) it->c = nullptr;
        c->ticking_ = false;
        updateListsDirty_ = true;
        if (idleTypes_.insert(std::type_index(typeid(*c))).second) idleTypeFound_ = true;
      }
    }
  }
  passList_ = -1;
  if (idleTypeFound_) DropIdleTypes();
}

void Engine::DropIdleTypes() {
  // Most of a level's components (shapes, colliders, UI pieces, pooled effects) sit on
  // inactive objects and would otherwise be visited every frame until each is first shown.
  idleTypeFound_ = false;
  for (auto& list : tickLists_) {
    for (TickEntry& e : list) {
      if (e.c && idleTypes_.contains(std::type_index(typeid(*e.c)))) {
        e.c->ticking_ = false;
        e.c = nullptr;
        updateListsDirty_ = true;
      }
    }
  }
}

void Engine::CompactUpdateLists() {
  if (!updateListsDirty_) return;
  for (auto& list : updateLists_) Compact(list, &Component::updateSlot_);
  for (auto& list : tickLists_)
    std::erase_if(list, [](const TickEntry& e) { return e.c == nullptr; });
  std::erase(startQueue_, nullptr);
  updateListsDirty_ = false;
}

void Engine::Frame(double realStep) {
  time_.BeginFrame(realStep);
  scheduler_.BeginFrame(time_.frameCount);
  RunHooks(FramePhase::Input);

  // Fixed steps cover the scaled time of this frame, bounded by maxFixedStepsPerFrame.
  if (time_.timeScale > 0) {
    int steps = 0;
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9 &&
           steps < time_.maxFixedStepsPerFrame) {
      time_.inFixedStep = true;
      time_.fixedTime += time_.fixedDeltaTime;
      RunHooks(FramePhase::FixedStep);
      scheduler_.RunPhysicsStep();
      time_.inFixedStep = false;
      ++steps;
    }
    if (steps == time_.maxFixedStepsPerFrame)
      time_.fixedTime = std::max(time_.fixedTime, time_.time - time_.fixedDeltaTime);
  }

  RunStarts();
  RunUpdates();
  RunHooks(FramePhase::LateUpdate);
  scheduler_.RunFrame(time_.frameCount, time_.time, time_.realTime);
  RunHooks(FramePhase::Render);
  scheduler_.RunEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);

  scenes_.Step();
  for (SceneObject* o : toDestroy_) (void)o;  // freed by their scenes below
  // Only Destroy marks objects for freeing; without one this frame there is nothing to look for.
  bool destroyed = !toDestroy_.empty();
  toDestroy_.clear();
  scenes_.CollectGarbage(destroyed);
  CompactUpdateLists();
}

void Engine::ApplicationPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (auto& list : updateLists_) {
    std::vector<Component*> copy = list;
    for (Component* c : copy) {
      if (c && c->Created() && c->object_->ActiveInHierarchy()) c->OnApplicationPause(paused);
    }
  }
}

void Engine::ApplicationQuit() {
  for (auto& list : updateLists_) {
    std::vector<Component*> copy = list;
    for (Component* c : copy) {
      if (c && c->object_->ActiveInHierarchy()) c->OnApplicationQuit();
    }
  }
}

}  // namespace stk
