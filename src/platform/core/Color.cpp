/*
 * Converts colours to and from hex text with one byte per channel, so a round trip rounds each
 * channel to the nearest 1/255.
 */
#include "platform/core/Color.h"

#include <cmath>
#include <cstdio>

namespace stk {

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  auto nibble = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  // Alpha stays 1 when only six digits are given.
  float ch[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "80" gives 8 * 16 + 0 = 128, or about 0.502.
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::string Color::ToHex() const {
  auto byte = [](float v) {
    // Clamping first keeps the result within two hex digits; NaN becomes 0, since fmax returns its
    // other operand.
    return static_cast<int>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255.f));
  };
  char buf[16];
  if (a < 1.f) {
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  } else {
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(r), byte(g), byte(b));
  }
  return buf;
}

}  // namespace stk
