#pragma once
// The game's one seeded random generator (xoshiro128**, seeded through splitmix64). Its own
// arithmetic makes a seed give the same draws on every platform and standard library.
#include <cstdint>

namespace stk {

class Random {
 public:
  explicit Random(uint64_t seed) { Reseed(seed); }

  void Reseed(uint64_t seed);
  uint64_t Seed() const { return seed_; }

  uint32_t NextUInt32();
  // Uniform in [a, b): the upper bound is excluded; returns a when b <= a.
  int Range(int a, int b);
  // Uniform in [a, b]: both ends can come out (also when b < a).
  float Range(float a, float b);
  // Uniform in [0, 1], both ends included.
  float Value();

 private:
  uint64_t seed_ = 0;
  uint32_t s_[4] = {};
};

}  // namespace stk
