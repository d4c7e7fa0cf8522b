/*
 * Runs a sequence by advancing a clock and applying every track to its target at that time. Awake
 * records the targets' ids, and Evaluate resolves each target through them on every pass. Play,
 * SetTime and Update all go through Evaluate, so a jump and normal playback give the tracks the
 * same treatment.
 */
#include "platform/media/TimelinePlayer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace stk {

STK_REGISTER_COMPONENT(TimelinePlayer)

// Targets are remembered by id while they are surely alive, so a target destroyed later is
// skipped instead of touched.
void TimelinePlayer::RememberTargets() {
  // Id 0 stands for no target, and LiveTarget skips such a track.
  for (auto& t : activationTracks) t.targetId = t.target ? t.target->Id() : 0;
  for (auto& t : moveTracks) t.targetId = t.target ? t.target->Id() : 0;
}

template <class Track>
SceneObject* TimelinePlayer::LiveTarget(const Track& track) const {
  if (!track.target || track.targetId == 0) return nullptr;
  SceneObject* o = Engine::Get().FindAlive(track.targetId);
  // The stored pointer is only compared, never followed; the object read is the one the engine
  // found under the id.
  return o == track.target && !o->IsDestroyed() ? o : nullptr;
}

void TimelinePlayer::Awake() { RememberTargets(); }

void TimelinePlayer::OnEnable() {
  if (playOnAwake) Play();
}

void TimelinePlayer::OnDisable() { Stop(); }

void TimelinePlayer::Play() {
  time_ = 0;
  playing_ = true;
  Evaluate();
  played.Invoke();
}

void TimelinePlayer::Stop() {
  if (!playing_) return;
  // Cleared before the event, so a listener that calls Stop again does nothing.
  playing_ = false;
  stopped.Invoke();
}

void TimelinePlayer::SetTime(double time) {
  time_ = std::clamp(time, 0.0, static_cast<double>(std::max(duration, 0.0f)));
  Evaluate();
}

void TimelinePlayer::Update() {
  if (!playing_) return;
  // Qualified because the member function Time hides the class of that name here.
  time_ += ::stk::Time::DeltaTime();
  if (time_ < duration) {
    Evaluate();
    return;
  }
  // One last pass exactly at the end lets a move that ends there arrive before stopped is raised.
  time_ = std::max(duration, 0.0f);
  Evaluate();
  Stop();
}

void TimelinePlayer::Evaluate() {
  const float t = static_cast<float>(time_);
  for (const ActivationTrack& track : activationTracks) {
    SceneObject* o = LiveTarget(track);
    if (!o) continue;
    bool active = t >= track.start && t < track.end;
    if (o->ActiveSelf() != active) o->SetActive(active);
  }
  for (const MoveTrack& track : moveTracks) {
    SceneObject* o = LiveTarget(track);
    if (!o || t < track.start) continue;
    float span = track.end - track.start;
    // With start 2 and end 4, time 3 gives 0.5; a span of zero or less jumps straight to the end
    // pose.
    float k = span > 0 ? std::clamp((t - track.start) / span, 0.0f, 1.0f) : 1.0f;
    glm::vec3 p = glm::mix(track.from, track.to, k);
    Transform& tr = o->GetTransform();
    if (track.local) {
      tr.SetLocalPosition(p);
    } else {
      tr.SetPosition(p);
    }
    if (!track.rotate) continue;
    glm::quat r = glm::slerp(track.fromRotation, track.toRotation, k);
    if (track.local) {
      tr.SetLocalRotation(r);
    } else {
      tr.SetRotation(r);
    }
  }
}

}  // namespace stk
