#pragma once
// An RGBA colour with float channels in [0, 1]. Scene files write "#rrggbb", "#rrggbbaa" or
// [r, g, b(, a)].
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stk {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static std::optional<Color> FromHex(std::string_view hex);
  std::string ToHex() const;  // "#RRGGBB" (alpha only when below 1)
  bool operator==(const Color&) const = default;
};

}  // namespace stk
