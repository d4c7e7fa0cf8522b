#pragma once
// The renderer of runs without a window: draws nothing, but measures text with the real
// font metrics so that UI layout and hit-testing match the desktop client.
#include "platform/render/FontSet.h"
#include "platform/render/Renderer.h"

namespace stk {

class HeadlessRenderer : public Renderer {
 public:
  HeadlessRenderer() = default;
  explicit HeadlessRenderer(const std::string& fontDir) : fonts_(fontDir) {}

  void Draw(const RenderFrame& frame) override;
  bool ReadPixels(PixelImage& out) override;  // always false: there are no pixels
  glm::vec2 MeasureText(const std::vector<TextRun>& runs, float fontSize, bool bold,
                        float wrapWidth) const override;
  using Renderer::MeasureText;
  RenderStats LastStats() const override { return stats_; }

  int FramesDrawn() const { return frames_; }

 private:
  FontSet fonts_;
  RenderStats stats_;
  int frames_ = 0;
};

}  // namespace stk
