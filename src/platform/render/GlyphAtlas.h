#pragma once
// A single-channel texture page of signed-distance glyphs, baked the first time each glyph
// is asked for. One bake size serves every font size: the shader scales the distance field.
//
// The renderer uploads the rows that changed (DirtyRows) and then calls ClearDirty.
#include "platform/render/Font.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace stk {

struct GlyphSlot {
  int x = 0, y = 0, width = 0, height = 0;  // in the page, rows from the top
  float offsetX = 0, offsetY = 0;           // bake pixels, see GlyphBitmap
  bool valid = false;                       // false: nothing to draw (space, page full)
};

class GlyphAtlas {
 public:
  static constexpr float kBakeSize = 32.0f;
  static constexpr int kPadding = 5;

  explicit GlyphAtlas(int size = 1024);

  // face: 0 regular, 1 bold; the font pointers stay owned by the caller.
  void SetFaces(const Font* regular, const Font* bold);
  const GlyphSlot& Get(int face, std::uint32_t codepoint);

  int Size() const { return size_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  bool Dirty() const { return dirtyEnd_ > dirtyBegin_; }
  int DirtyBegin() const { return dirtyBegin_; }
  int DirtyEnd() const { return dirtyEnd_; }
  void ClearDirty();

 private:
  GlyphSlot Bake(int face, std::uint32_t codepoint);
  bool Reserve(int w, int h, int& x, int& y);

  int size_;
  std::vector<std::uint8_t> pixels_;
  const Font* faces_[2] = {nullptr, nullptr};
  std::unordered_map<std::uint64_t, GlyphSlot> slots_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int dirtyBegin_ = 0, dirtyEnd_ = 0;
  bool reportedFull_ = false;
};

}  // namespace stk
