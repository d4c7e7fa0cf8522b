/*
 * Supplies what drawing a text needs: its runs, and its alignment split into a column and a row.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/RichText.h"

namespace stk {

STK_REGISTER_COMPONENT(Text)

std::vector<TextRun> Text::Runs() const {
  if (richText) return ParseRichText(text, color);
  // An empty text gives no runs, as parsing one would.
  if (text.empty()) return {};
  return {TextRun{text, std::nullopt, -1}};
}

TextAlignX Text::AlignX() const {
  static constexpr TextAlignX kColumns[] = {TextAlignX::Left, TextAlignX::Center,
                                            TextAlignX::Right};
  // Anchors count row by row, three to a row: MiddleRight is 5, so 5 % 3 picks Right here and 5 /
  // 3 picks Middle in AlignY.
  return kColumns[std::clamp(static_cast<int>(alignment), 0, 8) % 3];
}

TextAlignY Text::AlignY() const {
  static constexpr TextAlignY kRows[] = {TextAlignY::Top, TextAlignY::Middle, TextAlignY::Bottom};
  return kRows[std::clamp(static_cast<int>(alignment), 0, 8) / 3];
}

}  // namespace stk
