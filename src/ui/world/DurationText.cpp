#include "ui/world/DurationText.h"

namespace stk {

std::string DurationText::Compact(std::uint64_t seconds) {
  if (seconds <= 60) return std::to_string(seconds) + "s";
  // One more than the whole count: a countdown never shows less than is left.
  if (seconds <= 3600) return std::to_string(seconds / 60 + 1) + "m";
  return std::to_string(seconds / 3600 + 1) + "h";
}

}  // namespace stk
