#pragma once
// A moment in a clip that calls a method, by name, on the components of the animated object
// (blows landing, shots fired). The optional argument is a fixed number, bool or text.
#include <string>

#include "platform/core/SceneBinding.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

// The optional fixed argument of an animation event: none, int, float, bool or text.
struct AnimationEventArg {
  BindArg value;
  bool operator==(const AnimationEventArg&) const = default;
};

template <>
struct Codec<AnimationEventArg> : PlainCopy<AnimationEventArg> {
  static void Read(const json& j, AnimationEventArg& v, ReadContext& ctx);
  static json Write(const AnimationEventArg& v, WriteContext& ctx);
};

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string method;
  AnimationEventArg arg;

  static void Reflect(RecordBuilder<AnimationEvent>& r) {
    r.Field("time", &AnimationEvent::time)
        .Field("method", &AnimationEvent::method)
        .Field("arg", &AnimationEvent::arg);
  }
};

}  // namespace stk
