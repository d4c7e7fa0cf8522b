#pragma once
// The drawing side of the engine: takes a RenderFrame and puts it on screen.
//
// The engine calls BeginFrame, then Draw once per frame; the window presents afterwards.
// Text is measured through the same interface so that layout computed in a headless run
// matches what a window would show (both use the same font metrics).
#include "platform/render/PixelImage.h"
#include "platform/render/RenderFrame.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace stk {

// What the last Draw cost; lets tests and benchmarks see that drawing stays batched.
struct RenderStats {
  int drawCalls = 0;
  int meshInstances = 0;  // drawn, after dropping those outside the view
  int uiVertices = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void BeginFrame() {}
  virtual void Draw(const RenderFrame& frame) = 0;

  // The last drawn frame; false when nothing can be read (headless, or nothing drawn yet).
  virtual bool ReadPixels(PixelImage& out) = 0;
  // Writes the last drawn frame as a PNG; false (and a log line) on failure.
  virtual bool SaveScreenshot(const std::string& path);

  // Size in pixels of text laid out as Draw would; wrapWidth <= 0 means no wrapping.
  virtual glm::vec2 MeasureText(const std::vector<TextRun>& runs, float fontSize, bool bold,
                                float wrapWidth) const = 0;
  glm::vec2 MeasureText(std::string_view text, float fontSize) const;

  virtual RenderStats LastStats() const { return {}; }
};

}  // namespace stk
