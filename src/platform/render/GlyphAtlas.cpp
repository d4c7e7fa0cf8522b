/*
 * Bakes glyphs on first request, packs them into one page and tracks the rows written since the
 * last ClearDirty. On a cache miss Get calls Bake, which renders the bitmap, asks Reserve for
 * room, copies the pixels in and widens the dirty range.
 */
#include "platform/render/GlyphAtlas.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstring>

namespace stk {

GlyphAtlas::GlyphAtlas(int size) : size_(size), pixels_(static_cast<std::size_t>(size) * size, 0) {}

// Cached slots are keyed by face number, not by font, so they must go when the fonts change.
void GlyphAtlas::SetFaces(const Font* regular, const Font* bold) {
  faces_[0] = regular;
  faces_[1] = bold ? bold : regular;
  slots_.clear();
}

const GlyphSlot& GlyphAtlas::Get(int face, std::uint32_t codepoint) {
  face = face == 1 ? 1 : 0;
  // Face in the upper 32 bits, codepoint in the lower: bold 'A' (0x41) gives 0x100000041.
  const std::uint64_t key = (static_cast<std::uint64_t>(face) << 32) | codepoint;
  auto it = slots_.find(key);
  // Invalid slots are cached as well, so a space is not baked again on each request.
  if (it == slots_.end()) it = slots_.emplace(key, Bake(face, codepoint)).first;
  return it->second;
}

GlyphSlot GlyphAtlas::Bake(int face, std::uint32_t codepoint) {
  GlyphSlot slot;
  const Font* font = faces_[face];
  if (!font) return slot;
  const GlyphBitmap bitmap = font->BakeSdf(codepoint, kBakeSize, kPadding);
  if (bitmap.width == 0 || bitmap.height == 0) return slot;
  if (!Reserve(bitmap.width, bitmap.height, slot.x, slot.y)) {
    if (!reportedFull_) Log::Error("The glyph atlas is full; further characters are not drawn");
    reportedFull_ = true;
    return slot;
  }
  for (int row = 0; row < bitmap.height; ++row) {
    std::memcpy(&pixels_[static_cast<std::size_t>(slot.y + row) * size_ + slot.x],
                &bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width],
                static_cast<std::size_t>(bitmap.width));
  }
  // An empty range has to restart at this glyph; the min below would otherwise keep the cleared 0
  // and stretch the range up to row 0.
  if (!Dirty()) dirtyBegin_ = slot.y;
  dirtyBegin_ = std::min(dirtyBegin_, slot.y);
  dirtyEnd_ = std::max(dirtyEnd_, slot.y + bitmap.height);
  slot.width = bitmap.width;
  slot.height = bitmap.height;
  slot.offsetX = bitmap.offsetX;
  slot.offsetY = bitmap.offsetY;
  slot.valid = true;
  return slot;
}

// Shelf packing: glyphs of one bake size are close in height, so shelves waste little.
bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
  if (w > size_ || h > size_) return false;
  // With size_ 1024, shelfX_ 1000 and w 30 the glyph would end at 1030, so a new shelf opens one
  // pixel below the tallest glyph of this one.
  if (shelfX_ + w > size_) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > size_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

void GlyphAtlas::ClearDirty() {
  dirtyBegin_ = 0;
  dirtyEnd_ = 0;
}

}  // namespace stk
