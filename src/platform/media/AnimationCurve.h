#pragma once
// An editable curve: keys with value and in/out slopes, evaluated with cubic Hermite
// segments and held flat before the first key and after the last.
//
// Scene data writes either [time, value] pairs, whose slopes are then made smooth (the
// slope between the two neighbours; end keys take the slope towards their one neighbour, so
// two keys make a straight line), or key objects
// { "time": 0, "value": 0, "inTangent": 0, "outTangent": 0 } whose missing slopes are made
// smooth the same way. Keys are kept sorted by time.
#include <vector>

#include "platform/reflect/Codec.h"

namespace stk {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving it; an infinite slope holds the value (a step)
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);
  // Keys from points, with smooth slopes.
  static AnimationCurve Smooth(std::vector<Keyframe> points);

  // 0 without keys; the one value with one key.
  float Evaluate(float t) const;

  const std::vector<Keyframe>& Keys() const { return keys_; }
  std::size_t Length() const { return keys_.size(); }
  void AddKey(const Keyframe& key);  // keeps time order
  bool operator==(const AnimationCurve&) const = default;

  // The smooth slope of key i from its neighbours.
  static float SmoothTangent(const std::vector<Keyframe>& keys, std::size_t i);

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};

template <>
struct Codec<AnimationCurve> : PlainCopy<AnimationCurve> {
  static void Read(const json& j, AnimationCurve& v, ReadContext& ctx);
  static json Write(const AnimationCurve& v, WriteContext& ctx);
};

}  // namespace stk
