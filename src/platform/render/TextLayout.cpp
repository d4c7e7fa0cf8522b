/*
 * Turns styled text runs into positioned glyphs and icons. MakeAtoms flattens the runs into atoms
 * that each carry their own advance, BreakLines groups them into lines as index ranges, and Layout
 * aligns those lines in the rectangle and emits the result. Measure shares the first two steps, so
 * it agrees with Layout when given the same wrap width. The ranges point into the atom vector,
 * which must stay unchanged while lines are in use. Vertical positions grow upwards, so later
 * lines have smaller y.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cstdint>

namespace stk {

namespace {
// Used only when no font could be loaded.
constexpr float kEstimateAdvanceEm = 0.55f;
constexpr float kEstimateAscentEm = 0.93f;
constexpr float kEstimateLineEm = 1.17f;
}  // namespace

struct TextLayout::Atom {
  enum class Kind { Glyph, Sprite, Space, Newline } kind = Kind::Glyph;
  std::uint32_t codepoint = 0;
  int spriteId = -1;
  glm::vec4 colour{1.0f};
  float advance = 0;
};

struct TextLayout::Line {
  std::size_t begin = 0, end = 0;  // atoms, trailing spaces excluded
  float width = 0;
};

std::vector<std::uint32_t> TextLayout::DecodeUtf8(std::string_view text) {
  std::vector<std::uint32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The leading bits tell how many continuation bytes follow: 0xE2 begins with 1110 and takes
    // two. A stray continuation byte such as 0x80 gives -1.
    const int extra = c < 0x80           ? 0
                      : (c >> 5) == 0x6  ? 1
                      : (c >> 4) == 0xE  ? 2
                      : (c >> 3) == 0x1E ? 3
                                         : -1;
    // A sequence cut off by the end of the text is rejected here, which keeps the loop below from
    // reading past the end.
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask drops the length bits: two extra bytes leave 0x0F. For E2 82 AC the value goes from
    // 0x2 to 0x82 to 0x20AC.
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok || cp > 0x10FFFF) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so valid text after it survives: 0xC3 followed by 'A' gives
      // U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::vector<TextLayout::Atom> TextLayout::MakeAtoms(const std::vector<TextRun>& runs,
                                                    const glm::vec4& colour, float size,
                                                    bool bold) const {
  const Font* font = FontFor(bold);
  std::vector<Atom> atoms;
  std::size_t previousGlyph = SIZE_MAX;  // index: atoms grows while we look back
  for (const TextRun& run : runs) {
    const glm::vec4 runColour = run.colour.value_or(colour);
    // A run with a sprite id becomes one icon and its text is ignored. Resetting the index stops
    // kerning across the icon.
    if (run.spriteId >= 0) {
      atoms.push_back({Atom::Kind::Sprite, 0, run.spriteId, runColour, kSpriteAdvanceEm * size});
      previousGlyph = SIZE_MAX;
      continue;
    }
    for (std::uint32_t cp : DecodeUtf8(run.text)) {
      Atom atom;
      atom.colour = runColour;
      if (cp == '\n') {
        atom.kind = Atom::Kind::Newline;
      } else if (cp == ' ' || cp == '\t') {
        atom.kind = Atom::Kind::Space;
        atom.codepoint = ' ';
        atom.advance = font ? font->Advance(' ', size) : kEstimateAdvanceEm * size;
      } else {
        // Replaced before measuring and kerning, so both use the glyph that will be drawn.
        if (font && !font->HasGlyph(cp)) cp = kMissingGlyph;
        atom.codepoint = cp;
        atom.advance = font ? font->Advance(cp, size) : kEstimateAdvanceEm * size;
        if (font && previousGlyph != SIZE_MAX) {
          Atom& previous = atoms[previousGlyph];
          // Kerning is folded into the previous glyph's advance, so later steps only add advances.
          // The index outlives each run, so a colour change inside a word keeps its kerning.
          previous.advance += font->Kerning(previous.codepoint, cp, size);
        }
      }
      atoms.push_back(atom);
      previousGlyph = atom.kind == Atom::Kind::Glyph ? atoms.size() - 1 : SIZE_MAX;
    }
  }
  return atoms;
}

// Greedy word wrap: a word moves to the next line when it would cross wrapWidth; a word
// wider than the whole line stays on a line of its own and overflows. Spaces at a wrap are
// dropped; spaces the writer put at the start of a line are kept.
std::vector<TextLayout::Line> TextLayout::BreakLines(const std::vector<Atom>& atoms,
                                                     float wrapWidth) {
  std::vector<Line> lines;
  Line line;
  float pending = 0;  // spaces not yet followed by a word
  bool hasContent = false;
  bool wrapped = false;
  std::size_t i = 0;
  while (i < atoms.size()) {
    const Atom::Kind kind = atoms[i].kind;
    if (kind == Atom::Kind::Newline) {
      lines.push_back(line);
      // The new line starts after the break even if nothing follows, so text ending in '\n' has an
      // empty last line.
      line = Line{i + 1, i + 1, 0};
      pending = 0;
      hasContent = wrapped = false;
      ++i;
      continue;
    }
    if (kind == Atom::Kind::Space) {
      if (!hasContent && wrapped) {
        line.begin = line.end = i + 1;
      } else {
        pending += atoms[i].advance;
      }
      ++i;
      continue;
    }
    std::size_t j = i;
    float wordWidth = 0;
    for (; j < atoms.size(); ++j) {
      // Icons count as part of a word, so one that touches text never separates from it at a wrap.
      if (atoms[j].kind != Atom::Kind::Glyph && atoms[j].kind != Atom::Kind::Sprite) break;
      wordWidth += atoms[j].advance;
    }
    // With width 100, a line of 60, a space of 5 and a word of 40 make 105 and wrap; a word of 35
    // fits exactly. A width of zero or less turns wrapping off.
    if (wrapWidth > 0 && hasContent && line.width + pending + wordWidth > wrapWidth) {
      lines.push_back(line);
      line = Line{i, i, 0};
      pending = 0;
      wrapped = true;
    }
    // Spaces count only once a word follows them, so trailing spaces do not shift centred or
    // right-aligned lines.
    line.width += pending + wordWidth;
    line.end = j;
    pending = 0;
    hasContent = true;
    i = j;
  }
  // Runs for empty text too, so there is at least one line and the height is never zero lines.
  lines.push_back(line);
  return lines;
}

float TextLayout::LineHeight(float size, bool bold) const {
  const Font* font = FontFor(bold);
  return font ? font->LineHeight(size) : kEstimateLineEm * size;
}

float TextLayout::Ascent(float size, bool bold) const {
  const Font* font = FontFor(bold);
  return font ? font->Ascent(size) : kEstimateAscentEm * size;
}

glm::vec2 TextLayout::Measure(const std::vector<TextRun>& runs, float fontSize, bool bold,
                              float wrapWidth) const {
  // The colour is a placeholder, as it has no effect on size.
  const auto lines = BreakLines(MakeAtoms(runs, glm::vec4(1.0f), fontSize, bold), wrapWidth);
  float width = 0;
  for (const Line& line : lines) width = std::max(width, line.width);
  return {width, LineHeight(fontSize, bold) * static_cast<float>(lines.size())};
}

TextLayoutResult TextLayout::Layout(const UiText& text) const {
  TextLayoutResult result;
  const float size = text.fontSize;
  const auto atoms = MakeAtoms(text.runs, text.colour, size, text.bold);
  const float wrapWidth = text.wrap ? text.rect.w : 0.0f;
  const auto lines = BreakLines(atoms, wrapWidth);
  const float lineHeight = LineHeight(size, text.bold);
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  result.lineCount = static_cast<int>(lines.size());

  float top = text.rect.y + text.rect.h;
  // For a rectangle 100 high at y = 0 and a block of 40, top is 70 and the block ends at 30,
  // leaving 30 on both sides. A taller block overflows equally above and below.
  if (text.alignY == TextAlignY::Middle) top = text.rect.y + (text.rect.h + blockHeight) * 0.5f;
  if (text.alignY == TextAlignY::Bottom) top = text.rect.y + blockHeight;
  const float ascent = Ascent(size, text.bold);

  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    result.size.x = std::max(result.size.x, line.width);
    float x = text.rect.x;
    if (text.alignX == TextAlignX::Center) x += (text.rect.w - line.width) * 0.5f;
    if (text.alignX == TextAlignX::Right) x += text.rect.w - line.width;
    const float baseline = top - ascent - lineHeight * static_cast<float>(n);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Atom& atom = atoms[i];
      if (atom.kind == Atom::Kind::Glyph) {
        result.glyphs.push_back({atom.codepoint, {x, baseline}, atom.colour});
      } else if (atom.kind == Atom::Kind::Sprite) {
        // Centred on the height of capitals, like the digits beside a currency icon.
        const float box = kSpriteEm * size;
        const float bottom = baseline + 0.36f * size - box * 0.5f;
        // The icon is 1 em wide and advances 1.1 em, so the 0.05 em offset centres it in its
        // space.
        result.sprites.push_back(
            {atom.spriteId, {x + 0.05f * size, bottom, box, box}, atom.colour.a});
      }
      // Spaces emit nothing but still move the pen.
      x += atom.advance;
    }
  }
  result.size.y = blockHeight;
  return result;
}

}  // namespace stk
