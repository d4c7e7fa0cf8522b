#pragma once
// A sound player on one audio source: one-shots, random picks, loops and endless cycles.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class AudioController : public Component {
  STK_COMPONENT(AudioController)

 public:
  static void Reflect(TypeBuilder<AudioController>&) {}
};

}  // namespace stk
