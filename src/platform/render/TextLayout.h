#pragma once
// Places the runs of a UiText: line breaks at '\n' and (when wrapping) between words,
// alignment inside the rect, inline sprite icons sized to the font.
//
// Works without a display. Without a font (file missing) it falls back to fixed estimates
// so that layout still gives sensible sizes.
#include "platform/render/Font.h"
#include "platform/render/RenderFrame.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace stk {

struct LaidGlyph {
  std::uint32_t codepoint = 0;
  glm::vec2 pen{0.0f};  // baseline start of the glyph, screen pixels
  glm::vec4 colour{1.0f};
};

struct LaidSprite {
  int spriteId = -1;
  PixelRect rect;
  float alpha = 1.0f;  // icons keep their own colours; only the text's alpha applies
};

struct TextLayoutResult {
  std::vector<LaidGlyph> glyphs;
  std::vector<LaidSprite> sprites;
  glm::vec2 size{0.0f};
  int lineCount = 0;
};

class TextLayout {
 public:
  static constexpr float kSpriteEm = 1.0f;         // icon box, in ems
  static constexpr float kSpriteAdvanceEm = 1.1f;  // pen movement past an icon
  static constexpr std::uint32_t kMissingGlyph = '?';

  TextLayout(const Font* regular, const Font* bold) : regular_(regular), bold_(bold) {}

  glm::vec2 Measure(const std::vector<TextRun>& runs, float fontSize, bool bold,
                    float wrapWidth) const;
  TextLayoutResult Layout(const UiText& text) const;

  // Decodes UTF-8; malformed bytes become U+FFFD.
  static std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

 private:
  struct Atom;
  struct Line;
  const Font* FontFor(bool bold) const { return bold && bold_ ? bold_ : regular_; }
  std::vector<Atom> MakeAtoms(const std::vector<TextRun>& runs, const glm::vec4& colour, float size,
                              bool bold) const;
  static std::vector<Line> BreakLines(const std::vector<Atom>& atoms, float wrapWidth);
  float LineHeight(float size, bool bold) const;
  float Ascent(float size, bool bold) const;

  const Font* regular_;
  const Font* bold_;
};

}  // namespace stk
