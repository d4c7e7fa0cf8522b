/*
 * Gives pixel access to a top-down RGBA buffer and writes it as a PNG, with the stb writer
 * compiled in here as static functions.
 */
#include "platform/render/PixelImage.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace stk {

PixelImage::PixelImage(int w, int h)
    : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

glm::u8vec4 PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  // Flips y to the stored order: in an image 10 rows high, y = 0 reads row 9.
  const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void PixelImage::Set(int column, int row, glm::u8vec4 colour) {
  if (column < 0 || row < 0 || column >= width || row >= height) return;
  const std::size_t i = (static_cast<std::size_t>(row) * width + column) * 4;
  rgba[i] = colour.r;
  rgba[i + 1] = colour.g;
  rgba[i + 2] = colour.b;
  rgba[i + 3] = colour.a;
}

bool PixelImage::SavePng(const std::string& path) const {
  // The fields are public and may disagree, and the writer reads width * height * 4 bytes
  // unchecked, so a shorter buffer is refused.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
    return false;
  // The last argument is the length of a row in bytes; the writer answers 0 on failure.
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace stk
