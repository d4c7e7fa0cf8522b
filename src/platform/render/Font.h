#pragma once
// One TrueType face: metrics for layout and signed-distance glyph bitmaps for drawing.
//
// Sizes are em sizes in pixels. Metrics need no display, so a headless run measures text
// exactly as the window would draw it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stk {

// A glyph rendered as a signed distance field: 128 on the outline, larger inside.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  float offsetX = 0;  // from the pen position to the bitmap's left edge, bake pixels
  float offsetY = 0;  // from the baseline down to the bitmap's top edge, bake pixels
  std::vector<std::uint8_t> pixels;
};

class Font {
 public:
  // nullptr when the file is missing or not a font.
  static std::unique_ptr<Font> Load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }  // negative: below the baseline
  float LineHeight(float size) const { return lineHeight_ * size; }
  float Advance(std::uint32_t codepoint, float size) const;
  float Kerning(std::uint32_t left, std::uint32_t right, float size) const;
  bool HasGlyph(std::uint32_t codepoint) const;

  // Empty bitmap for glyphs with no outline (space).
  GlyphBitmap BakeSdf(std::uint32_t codepoint, float bakeSize, int padding) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  float ascent_ = 0.9f, descent_ = -0.25f, lineHeight_ = 1.2f;  // per em
};

}  // namespace stk
