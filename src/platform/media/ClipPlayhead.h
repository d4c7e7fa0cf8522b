#pragma once
// The play position in one clip: advances with scaled time, wraps loops, and fires every
// event whose time is passed, exactly once per pass (a long frame that crosses an event, or
// several loops, still fires each crossing in order).
//
// An event at time 0 fires when the clip starts and at each new loop; an event at the end
// of a non-looping clip fires when the end is reached. Events call the method of that name
// on every component of the owner's object that registered it.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/media/AnimationClip.h"

namespace stk {

class Component;

class ClipPlayhead {
 public:
  static constexpr double kShortestClip = 1e-4;  // shorter clips count as empty

  // Plays the clip from its start. The clip must outlive the play (the owner keeps it);
  // null plays an empty clip that is over at once.
  void Start(const AnimationClip* clip);
  void Clear();

  // Moves on by dt seconds of clip time (negative counts as 0), firing passed events on the
  // components of owner's object. Stops early when an event restarts this playhead or
  // deactivates the owner.
  void Advance(float dt, Component& owner) {
    // A clip without events, within a loop that goes on past this frame: only the time
    // moves (what the full step below comes to then).
    if (clip_ && !atLoopStart_ && !finished_ && sortedCount_ == 0 && clip_->events.empty() &&
        dt > 0 && dt <= kLongestQuickStep) {
      const double end = time_ + static_cast<double>(dt);
      if (end < clip_->length && clip_->length >= kShortestClip) {
        time_ = end;
        return;
      }
    }
    AdvanceFully(dt, owner);
  }

  const AnimationClip* Clip() const { return clip_; }
  float Time() const { return static_cast<float>(time_); }  // within the current loop
  int Loops() const { return loops_; }                      // completed loops
  // Completed loops plus the fraction of the current one; 1 at the end of a one-shot clip.
  float NormalizedTime() const;
  // A non-looping clip has reached its end (an empty clip at once).
  bool Finished() const { return finished_; }
  // How many times Start was called: events use it to notice a restart.
  std::uint32_t Generation() const { return generation_; }

 private:
  // Beyond any frame's step (and not infinity), so the quick step needs no test of its own
  // for a step that is not finite.
  static constexpr float kLongestQuickStep = 3600.0f;
  void AdvanceFully(float dt, Component& owner);
  void SortEvents();
  // Fires the events in [from, to] (or (from, to] when not at a loop's start); false when
  // the play was interrupted.
  bool FireWindow(double from, double to, bool inclusiveFrom, Component& owner);
  bool FireEvent(const AnimationEvent& e, Component& owner);
  bool Interrupted(std::uint32_t generation, const Component& owner) const;

  const AnimationClip* clip_ = nullptr;
  std::vector<const AnimationEvent*> sorted_;   // the clip's events in time order
  const AnimationEvent* sortedFrom_ = nullptr;  // where they lay when sorted
  std::size_t sortedCount_ = 0;
  double time_ = 0;
  int loops_ = 0;
  bool atLoopStart_ = true;
  bool finished_ = false;
  std::uint32_t generation_ = 0;
  std::set<std::string> reported_;  // "clip\nmethod" already logged as without receiver
};

}  // namespace stk
