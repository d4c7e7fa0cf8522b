/*
 * Runs a state machine over named clips. Rebuild turns the authored states and transitions into
 * stateClips_ and arrows_, which hold pointers, indexes and hashes in place of names. Setters
 * write values_ and triggers_ and clear settled_; Update then tries the arrows through
 * TryTransition, advances the playhead, and tries them again if the clip ended in that step. Enter
 * moves current_ and the playhead together and reads stateClips_, so Rebuild must have run for the
 * present states before it.
 */
#include "platform/media/Animator.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace stk {

STK_REGISTER_COMPONENT(Animator)

int Animator::FindValue(int id) const {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (values_[i].first == id) return static_cast<int>(i);
  }
  return -1;
}

// Entries are appended and never removed or reordered, so the slot an arrow's test stores stays
// right, and values survive a Rebuild.
int Animator::ValueSlot(int id) {
  int slot = FindValue(id);
  if (slot >= 0) return slot;
  values_.emplace_back(id, 0.0);
  return static_cast<int>(values_.size()) - 1;
}

// Setting the value a parameter already has changes nothing the arrows could see.
void Animator::SetValue(int id, double value) {
  double& v = values_[static_cast<std::size_t>(ValueSlot(id))].second;
  if (v == value) return;
  v = value;
  settled_ = false;
}

int Animator::FindTrigger(int id) const {
  for (std::size_t i = 0; i < triggers_.size(); ++i) {
    if (triggers_[i] == id) return static_cast<int>(i);
  }
  return -1;
}

void Animator::SetInteger(int id, int value) { SetValue(id, value); }

int Animator::GetInteger(int id) const {
  int slot = FindValue(id);
  // Values are held as doubles, so a float parameter read as an integer is rounded to the nearest:
  // 1.6 gives 2.
  return slot < 0 ? 0
                  : static_cast<int>(std::lround(values_[static_cast<std::size_t>(slot)].second));
}

void Animator::SetFloat(int id, float value) { SetValue(id, value); }

float Animator::GetFloat(int id) const {
  int slot = FindValue(id);
  return slot < 0 ? 0.0f : static_cast<float>(values_[static_cast<std::size_t>(slot)].second);
}

void Animator::SetBool(int id, bool value) { SetValue(id, value ? 1.0 : 0.0); }

bool Animator::GetBool(int id) const { return GetFloat(id) != 0.0f; }

void Animator::SetTrigger(int id) {
  // A trigger is listed at most once, so setting it twice before an arrow uses it still allows one
  // transition.
  if (FindTrigger(id) < 0) triggers_.push_back(id);
  settled_ = false;
}

void Animator::ResetTrigger(int id) {
  int i = FindTrigger(id);
  if (i < 0) return;
  triggers_.erase(triggers_.begin() + i);
  settled_ = false;
}

int Animator::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
  for (const AnimationClip& c : clips) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// The graph points into `clips`: a vector that grew or shrank would leave it dangling.
bool Animator::Stale() const {
  // Only the address and the counts are compared; an edit in place, such as a renamed state or a
  // changed transition, needs an explicit Rebuild.
  return clips.data() != builtClips_ || clips.size() != builtClipCount_ ||
         states.size() != builtStateCount_;
}

void Animator::Rebuild() {
  builtClips_ = clips.data();
  builtClipCount_ = clips.size();
  builtStateCount_ = states.size();
  stateClips_.clear();
  for (const AnimatorState& s : states) {
    const AnimationClip* clip = s.clip.empty() ? nullptr : FindClip(s.clip);
    if (!s.clip.empty() && !clip) {
      Log::Error("Animator state '" + s.name + "' plays unknown clip '" + s.clip + "'", this);
    }
    // Null is pushed as well, for a state with no clip or an unknown one, so that stateClips_
    // keeps the same indexes as states.
    stateClips_.push_back(clip);
  }
  arrows_.clear();
  settled_ = false;
  for (const AnimatorTransition& t : transitions) {
    Arrow a;
    a.from = t.from == AnimatorTransition::kAnyState ? -1 : FindState(t.from);
    a.to = FindState(t.to);
    if ((a.from < 0 && t.from != AnimatorTransition::kAnyState) || a.to < 0) {
      Log::Error(
          "Animator transition from '" + t.from + "' to '" + t.to + "' names an unknown state",
          this);
      continue;
    }
    bool ok = AddTest(t.condition, a);
    // AddTest stands to the left of && so that it still runs after an earlier condition failed,
    // and each bad condition gets its own error line.
    for (const AnimatorCondition& c : t.conditions) ok = AddTest(c, a) && ok;
    if (!ok) continue;
    // An arrow without tests waits for the end of the clip of the state it leaves; one from any
    // state has no such clip, so it is dropped.
    if (a.tests.empty() && a.from < 0) {
      Log::Error("Animator transition from 'Any' to '" + t.to + "' has no condition", this);
      continue;
    }
    arrows_.push_back(a);
  }
  // The old index and clip may no longer match the lists, so nothing plays until Enter is called;
  // Update returns early while current_ is -1.
  current_ = -1;
  playhead_.Clear();
}

void Animator::OnEnable() {
  triggers_.clear();
  settled_ = false;
  StartOver();
}

void Animator::StartOver() {
  Rebuild();
  if (states.empty()) return;
  int start = defaultState.empty() ? 0 : FindState(defaultState);
  if (start < 0) {
    Log::Error("Animator default state '" + defaultState + "' is not one of its states", this);
    start = 0;
  }
  Enter(start);
}

void Animator::Enter(int state) {
  current_ = state;
  settled_ = false;
  playhead_.Start(stateClips_[static_cast<std::size_t>(state)]);
}

void Animator::Play(const std::string& state) {
  int index = FindState(state);
  if (index < 0) {
    Log::Error("Animator has no state '" + state + "'", this);
    return;
  }
  // This must come before Enter, because Rebuild resets current_ and the playhead. The index found
  // above stays valid, since Rebuild does not alter states.
  if (Stale()) Rebuild();
  Enter(index);
}

void Animator::Play(int stateHash) {
  for (const AnimatorState& s : states) {
    if (StringToHash(s.name) == stateHash) {
      Play(s.name);
      return;
    }
  }
  Log::Error("Animator has no state with hash " + std::to_string(stateHash), this);
}

const std::string& Animator::CurrentStateName() const {
  static const std::string kNone;
  return current_ >= 0 && current_ < static_cast<int>(states.size())
             ? states[static_cast<std::size_t>(current_)].name
             : kNone;
}

// An empty condition adds nothing; one with both a trigger and a parameter is refused.
bool Animator::AddTest(const AnimatorCondition& c, Arrow& a) {
  if (!c.trigger.empty() && !c.param.empty()) {
    Log::Error(
        "Animator condition names both trigger '" + c.trigger + "' and parameter '" + c.param + "'",
        this);
    return false;
  }
  if (!c.trigger.empty()) {
    a.tests.push_back({true, StringToHash(c.trigger), 0, 0});
    a.hasTrigger = true;
  } else if (!c.param.empty()) {
    // A parameter never set reads 0: giving it its place now at 0 changes no answer.
    int id = StringToHash(c.param);
    a.tests.push_back({false, id, ValueSlot(id), c.equals});
  }
  return true;
}

bool Animator::Holds(const Arrow& a) const {
  if (a.tests.empty()) return ClipOver();
  // Re-entering the playing state every frame on a held value would freeze it at its first
  // frame; only a trigger restarts a state.
  if (!a.hasTrigger && a.to == current_) return false;
  for (const Test& t : a.tests) {
    if (t.trigger) {
      if (FindTrigger(t.id) < 0) return false;
    } else if (std::lround(values_[static_cast<std::size_t>(t.slot)].second) != t.equals) {
      return false;
    }
  }
  return true;
}

bool Animator::TryTransition() {
  const bool over = ClipOver();
  // A clip running out does not clear settled_, so whether it was over at the last try is compared
  // too; otherwise exit arrows would be missed.
  if (settled_ && settledOver_ == over) return false;
  const bool ignoreAny = states[static_cast<std::size_t>(current_)].ignoreAny;
  for (const Arrow& a : arrows_) {
    // An arrow with its own start state counts only while that state is current; one from any
    // state (-1) counts unless the current state ignores those.
    if (a.from >= 0 ? a.from != current_ : ignoreAny) continue;
    if (!Holds(a)) continue;
    // Triggers are used up only once the whole arrow holds. If another of its tests fails, the
    // trigger stays pending for later arrows and frames.
    for (const Test& t : a.tests) {
      if (t.trigger) ResetTrigger(t.id);
    }
    Enter(a.to);
    return true;
  }
  settled_ = true;
  settledOver_ = over;
  return false;
}

void Animator::Update() {
  if (Stale()) StartOver();
  if (current_ < 0) return;
  // (TryTransition's own first test, made here to spare a settled animator the call.)
  if (!settled_ || settledOver_ != ClipOver()) TryTransition();
  const float stateSpeed = states[static_cast<std::size_t>(current_)].speed;
  const bool wasOver = ClipOver();
  // Clip events may run during Advance and call Play on this animator; the number taken here lets
  // the test below notice that the playhead was restarted meanwhile.
  const std::uint32_t generation = playhead_.Generation();
  const float step = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  playhead_.Advance(step * speed * stateSpeed, *this);
  // A clip that ends this frame leaves through its exit arrow at once.
  const bool nowOver = ClipOver();
  if (generation == playhead_.Generation() && !wasOver && nowOver && IsActiveAndEnabled()) {
    TryTransition();
  }
}

}  // namespace stk
