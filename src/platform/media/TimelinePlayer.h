#pragma once
// Plays a short scripted sequence (the opening cut-scene) over `duration` seconds of game
// time: activation tracks show and hide objects, move tracks carry objects between two
// poses. `stopped` is raised when the play ends, by reaching the end or by Stop.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/media/TimelineTracks.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class TimelinePlayer : public Component {
  STK_COMPONENT(TimelinePlayer)
 public:
  static void Reflect(TypeBuilder<TimelinePlayer>& t) {
    t.Field("duration", &TimelinePlayer::duration)
        .Field("playOnAwake", &TimelinePlayer::playOnAwake)
        .Field("activationTracks", &TimelinePlayer::activationTracks)
        .Field("moveTracks", &TimelinePlayer::moveTracks)
        .Field("played", &TimelinePlayer::played)
        .Field("stopped", &TimelinePlayer::stopped)
        .Method("Play", &TimelinePlayer::Play)
        .Method("Stop", &TimelinePlayer::Stop);
  }

  float duration = 0;  // seconds
  bool playOnAwake = false;
  std::vector<ActivationTrack> activationTracks;
  std::vector<MoveTrack> moveTracks;
  Event<> played;
  Event<> stopped;

  // From the start; the tracks take their time-0 state at once.
  void Play();
  // Ends the play where it is (a no-op when not playing).
  void Stop();
  bool IsPlaying() const { return playing_; }
  double Time() const { return time_; }
  // Jumps to a time (clamped to [0, duration]) and applies the tracks there.
  void SetTime(double time);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void RememberTargets();
  void Evaluate();
  template <class Track>
  SceneObject* LiveTarget(const Track& track) const;

  double time_ = 0;
  bool playing_ = false;
};

}  // namespace stk
