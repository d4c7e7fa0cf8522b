#include "platform/audio/AudioDevice.h"

#include <cmath>

namespace stk {

float AudioDevice::DbToGain(float dB) {
  if (!(dB > kSilentDb)) return 0.0f;  // also catches NaN
  return std::pow(10.0f, dB / 20.0f);
}

}  // namespace stk
