#pragma once
// The short time-left text shared by the building panel, the wave timers and the build
// plates: seconds up to a minute, then whole minutes rounded up, then whole hours rounded
// up ("45s", "3m", "2h").
#include <cstdint>
#include <string>

namespace stk {

class DurationText {
 public:
  static std::string Compact(std::uint64_t seconds);
};

}  // namespace stk
