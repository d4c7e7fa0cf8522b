#pragma once
// The catalogue of music and sound clips of the application.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class AudioData : public Component {
  STK_COMPONENT(AudioData)

 public:
  static void Reflect(TypeBuilder<AudioData>&) {}
};

}  // namespace stk
