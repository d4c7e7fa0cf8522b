/*
 * Loads a TrueType font through stb_truetype and answers metric, kerning and glyph queries from
 * it. Load reads the whole file and stores the vertical metrics for a 1-pixel em; later queries
 * scale font units by emScale and the requested size. The library is compiled into this source
 * with static linkage, so its functions stay local to it.
 */
#include "platform/render/Font.h"

#include <fstream>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace stk {

// info points into data, so data must not be resized or replaced after stbtt_InitFont. Moving the
// owning unique_ptr leaves both where they are.
struct Font::Impl {
  std::vector<unsigned char> data;  // stb_truetype reads the file in place
  stbtt_fontinfo info{};
  float emScale = 1.0f;  // font units to pixels for a 1-pixel em
};

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamsize size = in.tellg();
  // Also catches the -1 that tellg returns on failure, before the size is cast to an unsigned
  // type.
  if (size < 12) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->data.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(impl->data.data()), size)) return nullptr;
  // Index 0 picks the first font when the file is a collection; a negative offset means there is
  // none.
  const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) return nullptr;
  impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);

  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &lineGap);
  std::unique_ptr<Font> font(new Font(std::move(impl)));
  const float s = font->impl_->emScale;
  font->ascent_ = ascent * s;
  font->descent_ = descent * s;
  // Descent is normally negative, so subtracting it adds height: with 2048 units per em, 1900 -
  // (-500) + 0 = 2400 units, or about 1.17 per pixel of size.
  font->lineHeight_ = (ascent - descent + lineGap) * s;
  return font;
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

float Font::Advance(std::uint32_t codepoint, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
  return advance * impl_->emScale * size;
}

float Font::Kerning(std::uint32_t left, std::uint32_t right, float size) const {
  const int k =
      stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
  return k * impl_->emScale * size;
}

// Glyph index 0 is the font's missing-glyph entry.
bool Font::HasGlyph(std::uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

GlyphBitmap Font::BakeSdf(std::uint32_t codepoint, float bakeSize, int padding) const {
  GlyphBitmap glyph;
  const float scale = impl_->emScale * bakeSize;
  // The outline has value 128. With padding 8 each pixel outwards takes off 16, so 4 pixels out
  // gives 64 and 8 gives 0. Padding must be above zero.
  const float distScale = 128.0f / static_cast<float>(padding);  // padding px fades to 0
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetCodepointSDF(&impl_->info, scale, static_cast<int>(codepoint),
                                             padding, 128, distScale, &w, &h, &xoff, &yoff);
  // A glyph without an outline, such as a space, yields no bitmap, and the caller gets the default
  // GlyphBitmap.
  if (!sdf) return glyph;
  glyph.width = w;
  glyph.height = h;
  glyph.offsetX = static_cast<float>(xoff);
  glyph.offsetY = static_cast<float>(yoff);
  glyph.pixels.assign(sdf, sdf + static_cast<std::size_t>(w) * h);
  stbtt_FreeSDF(sdf, nullptr);
  return glyph;
}

}  // namespace stk
