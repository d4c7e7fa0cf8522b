/*
 * Reseed spreads one seed over four state words, and NextUInt32 steps them to feed both Range
 * overloads and Value. The draws share that state, so adding, dropping or reordering calls changes
 * what later calls return for the same seed.
 */
#include "platform/services/Random.h"

#include <algorithm>

namespace stk {
namespace {

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Reseed(uint64_t seed) {
  seed_ = seed;
  uint64_t state = seed;
  uint64_t a = SplitMix64(state);
  uint64_t b = SplitMix64(state);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would only ever give zeros; splitmix64 makes it practically impossible,
  // but the guard costs nothing.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextUInt32() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Range(int a, int b) {
  // An empty range returns without a draw and leaves the state unmoved.
  if (b <= a) return a;
  // Lemire's multiply-and-reject: unbiased for every span up to 2^32 - 1.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  uint64_t m = static_cast<uint64_t>(NextUInt32()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // Equals 2^32 mod span, the number of low values to reject. For span 6 it is 4, so low values
    // 0 to 3 are drawn again and each result keeps an equal share.
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt32()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(static_cast<double>(NextUInt32() >> 8) / 16777215.0);
}

float Random::Range(float a, float b) {
  // Takes a draw even when a equals b, unlike the integer overload.
  double v = static_cast<double>(a) + (static_cast<double>(b) - a) * Value();
  double lo = std::min(a, b);
  double hi = std::max(a, b);
  return static_cast<float>(std::clamp(v, lo, hi));
}

}  // namespace stk
