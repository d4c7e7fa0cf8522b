/*
 * Builds screenshots and plain-text measurement on the virtual ReadPixels and MeasureText that a
 * concrete renderer supplies.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"

namespace stk {

bool Renderer::SaveScreenshot(const std::string& path) {
  PixelImage image;
  if (!ReadPixels(image)) {
    Log::Error("Screenshot " + path + ": no frame has been drawn");
    return false;
  }
  if (!image.SavePng(path)) {
    Log::Error("Screenshot " + path + ": the file could not be written");
    return false;
  }
  return true;
}

// Measures the text as a single run in the regular face; the 0 turns wrapping off.
glm::vec2 Renderer::MeasureText(std::string_view text, float fontSize) const {
  return MeasureText({TextRun{std::string(text)}}, fontSize, false, 0.0f);
}

}  // namespace stk
