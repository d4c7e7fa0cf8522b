/*
 * Hands its Awake over to SoundBank::AddAll and keeps no state itself.
 */
#include "ui/AudioData.h"

#include "ui/SoundBank.h"

namespace stk {

void AudioData::Awake() { SoundBank::AddAll(); }

STK_REGISTER_COMPONENT(AudioData)

}  // namespace stk
