#pragma once
// An RGBA8 image in memory, as read back from the screen or drawn by the sprite atlas.
#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace stk {

// Rows run from the top down, the order image files use.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  PixelImage() = default;
  PixelImage(int w, int h);

  // Pixel at (x, y) counted from the bottom-left, as screen coordinates are; outside the
  // image it answers transparent black.
  glm::u8vec4 At(int x, int y) const;
  // Row-major top-down addressing, for code that fills the image.
  void Set(int column, int row, glm::u8vec4 colour);

  bool SavePng(const std::string& path) const;
};

}  // namespace stk
