#pragma once
// A single clip played as a whole: the "built" flourish of a stage, a door swinging. It
// plays by itself each time its object becomes active when `playAutomatically` is set, and
// plays for its clip's length (a looping clip until stopped). Clip events fire as in an
// Animator.
#include "platform/core/Component.h"
#include "platform/media/AnimationClip.h"
#include "platform/media/ClipPlayhead.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Animation : public Component {
  STK_COMPONENT(Animation)
 public:
  static void Reflect(TypeBuilder<Animation>& t) {
    t.Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("speed", &Animation::speed)
        .Method("Play", &Animation::Play)
        .Method("Stop", &Animation::Stop);
  }

  AnimationClip clip;
  bool playAutomatically = true;
  float speed = 1;

  // Starts the clip from its beginning (again, when it was playing).
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  float Time() const { return playhead_.Time(); }
  float Length() const { return clip.length; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  ClipPlayhead playhead_;
  bool playing_ = false;
};

}  // namespace stk
