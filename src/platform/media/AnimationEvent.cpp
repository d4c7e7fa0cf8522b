/*
 * Converts an event's fixed argument between JSON and a variant: Read picks the alternative from
 * the JSON type, Write probes for the one held.
 */
#include "platform/media/AnimationEvent.h"

#include <cmath>

namespace stk {

void Codec<AnimationEventArg>::Read(const json& j, AnimationEventArg& v, ReadContext& ctx) {
  if (j.is_null()) {
    v.value = std::monostate{};
  } else if (j.is_boolean()) {
    v.value = j.get<bool>();
  } else if (j.is_number_integer()) {
    // Integers are tested before floats, so 2 is held as an int and 2.5 as a float.
    v.value = j.get<int>();
  } else if (j.is_number_float() && std::isfinite(j.get<double>())) {
    v.value = j.get<float>();
  } else if (j.is_string()) {
    v.value = j.get<std::string>();
  } else {
    // Arrays, objects and non-finite numbers end here, and v keeps its earlier value.
    ctx.Error("expected a number, true/false, a text or null, found " + Describe(j));
  }
}

json Codec<AnimationEventArg>::Write(const AnimationEventArg& v, WriteContext&) {
  if (auto* i = std::get_if<int>(&v.value)) return *i;
  if (auto* f = std::get_if<float>(&v.value)) return *f;
  if (auto* b = std::get_if<bool>(&v.value)) return *b;
  if (auto* s = std::get_if<std::string>(&v.value)) return *s;
  return nullptr;
}

}  // namespace stk
