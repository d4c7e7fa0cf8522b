/*
 * Fills numbered placeholders in a text and prints numbers in a short form. Apply scans the format
 * once from left to right and asks ReadPlaceholder about each single opening brace. Argument text
 * goes straight to the output and is not scanned again, so braces inside it stay as they are.
 */
#include "core/TextFormat.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdint>

namespace stk {

namespace {

// Reads "{N}" at `pos`; returns the index, or -1 when the text there is no placeholder.
int ReadPlaceholder(std::string_view format, std::size_t pos, std::size_t& end) {
  std::size_t i = pos + 1;
  int index = 0;
  bool digits = false;
  while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
    index = index * 10 + (format[i] - '0');
    digits = true;
    ++i;
    // Stops a long run of digits before the index can overflow.
    if (index > 1000) return -1;
  }
  if (!digits || i >= format.size() || format[i] != '}') return -1;
  end = i + 1;
  return index;
}

}  // namespace

std::string TextFormat::Apply(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size();) {
    char c = format[i];
    // Doubled braces are tested first, so "{{0}}" gives "{0}" and not the argument.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    std::size_t end = 0;
    int index = c == '{' ? ReadPlaceholder(format, i, end) : -1;
    if (index >= 0 && static_cast<std::size_t>(index) < args.size()) {
      out += args[static_cast<std::size_t>(index)];
      i = end;
      continue;
    }
    // A placeholder with no matching argument also lands here and is kept as written: "{2}" with
    // one argument stays "{2}".
    out += c;
    ++i;
  }
  return out;
}

std::string TextFormat::General(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Whole amounts (the usual balance) print as integers, also when large.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    // The limit above keeps this cast well inside the 64-bit range.
    return fmt::format("{}", static_cast<std::int64_t>(value));
  }
  return fmt::format("{}", value);
}

std::string TextFormat::General(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == std::floor(value) && std::fabs(value) < 1e15f) {
    return fmt::format("{}", static_cast<std::int64_t>(value));
  }
  // The float's own shortest form: 0.1f reads "0.1", not "0.100000001".
  return fmt::format("{}", value);
}

}  // namespace stk
