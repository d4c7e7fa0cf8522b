#include "platform/media/ClipPlayhead.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace stk {

namespace {

// Shorter clips count as empty: looping them would spin without end.
constexpr double kMinLength = ClipPlayhead::kShortestClip;
// Bounds the work of one frame when a tiny looping clip meets a huge step.
constexpr int kMaxLoopsPerAdvance = 1000;

}  // namespace

void ClipPlayhead::Start(const AnimationClip* clip) {
  clip_ = clip;
  SortEvents();
  time_ = 0;
  loops_ = 0;
  atLoopStart_ = true;
  finished_ = false;
  ++generation_;
}

void ClipPlayhead::SortEvents() {
  sorted_.clear();
  sortedFrom_ = clip_ ? clip_->events.data() : nullptr;
  sortedCount_ = clip_ ? clip_->events.size() : 0;
  if (!clip_) return;
  for (const AnimationEvent& e : clip_->events) sorted_.push_back(&e);
  std::stable_sort(
      sorted_.begin(), sorted_.end(),
      [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
}

void ClipPlayhead::Clear() { Start(nullptr); }

float ClipPlayhead::NormalizedTime() const {
  if (!clip_ || clip_->length < kMinLength) return finished_ ? 1.0f : 0.0f;
  return static_cast<float>(loops_ + time_ / clip_->length);
}

bool ClipPlayhead::Interrupted(std::uint32_t generation, const Component& owner) const {
  return generation != generation_ || !owner.IsActiveAndEnabled();
}

void ClipPlayhead::AdvanceFully(float dt, Component& owner) {
  if (finished_) return;
  // Events edited by code since the start: sort them again rather than keep stale pointers.
  if (clip_ && (clip_->events.data() != sortedFrom_ || clip_->events.size() != sortedCount_)) {
    SortEvents();
  }
  if (!clip_ || clip_->length < kMinLength) {
    // An empty clip: its events all fire once, at its start.
    finished_ = true;
    if (clip_) FireWindow(-INFINITY, INFINITY, true, owner);
    return;
  }
  const double length = clip_->length;
  double remaining = std::isfinite(dt) && dt > 0 ? dt : 0.0;
  for (int pass = 0; pass <= kMaxLoopsPerAdvance; ++pass) {
    const double from = time_;
    const double end = from + remaining;
    const double to = std::min(end, length);
    const bool inclusive = atLoopStart_;
    const std::uint32_t generation = generation_;
    if (!FireWindow(from, to, inclusive, owner)) return;  // restarted or deactivated
    if (generation != generation_) return;
    atLoopStart_ = false;
    if (end < length) {
      time_ = end;
      return;
    }
    if (!clip_->loop) {
      time_ = length;
      finished_ = true;
      return;
    }
    remaining = end - length;
    time_ = 0;
    ++loops_;
    atLoopStart_ = true;
  }
}

bool ClipPlayhead::FireWindow(double from, double to, bool inclusiveFrom, Component& owner) {
  const std::uint32_t generation = generation_;
  for (const AnimationEvent* e : sorted_) {
    const double t = e->time;
    if (t > to) break;
    if (t < from || (t == from && !inclusiveFrom)) continue;
    if (!FireEvent(*e, owner) || Interrupted(generation, owner)) return false;
  }
  return true;
}

bool ClipPlayhead::FireEvent(const AnimationEvent& e, Component& owner) {
  SceneObject* object = owner.Object();
  if (!object) return false;
  // A receiver may add components; the event goes to those present when it fires.
  std::vector<Component*> targets;
  for (auto& c : object->Components()) targets.push_back(c.get());
  bool received = false;
  const std::uint32_t generation = generation_;
  for (Component* c : targets) {
    const MethodInfo* m = c->Type().FindMethod(e.method);
    if (!m) continue;
    received = true;
    m->invoke(c, e.arg.value);
    if (Interrupted(generation, owner)) return false;
  }
  if (!received && reported_.insert(clip_->name + "\n" + e.method).second) {
    Log::Error("Animation event '" + e.method + "' of clip '" + clip_->name +
                   "' has no receiver on '" + object->Name() + "'",
               object);
  }
  return true;
}

}  // namespace stk
