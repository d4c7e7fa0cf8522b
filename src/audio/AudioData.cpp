/*
 * Fills the audio library with the synthesized sounds when the component awakes.
 */
#include "audio/AudioData.h"

#include "audio/SoundBank.h"

namespace stk {

void AudioData::Awake() { SoundBank::AddAll(); }

STK_REGISTER_COMPONENT(AudioData)

}  // namespace stk
