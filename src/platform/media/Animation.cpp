#include "platform/media/Animation.h"

#include "platform/core/Time.h"

namespace stk {

STK_REGISTER_COMPONENT(Animation)

void Animation::Play() {
  playhead_.Start(&clip);
  playing_ = true;
}

void Animation::Stop() {
  playing_ = false;
  playhead_.Clear();
}

void Animation::OnEnable() {
  if (playAutomatically) Play();
}

// An inactive object shows no motion; it starts over when shown again.
void Animation::OnDisable() { Stop(); }

void Animation::Update() {
  if (!playing_) return;
  playhead_.Advance(::stk::Time::DeltaTime() * speed, *this);
  if (playing_ && playhead_.Finished()) playing_ = false;
}

}  // namespace stk
