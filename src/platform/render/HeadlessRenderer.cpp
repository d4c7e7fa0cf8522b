/*
 * Counts frames and reports how many meshes the last one held, without drawing, and passes text
 * measurement on to the layout.
 */
#include "platform/render/HeadlessRenderer.h"

namespace stk {

void HeadlessRenderer::Draw(const RenderFrame& frame) {
  ++frames_;
  stats_ = RenderStats{};
  stats_.meshInstances = static_cast<int>(frame.meshes.size());
}

// Empties out too, so no earlier image is left in it.
bool HeadlessRenderer::ReadPixels(PixelImage& out) {
  out = PixelImage{};
  return false;
}

glm::vec2 HeadlessRenderer::MeasureText(const std::vector<TextRun>& runs, float fontSize, bool bold,
                                        float wrapWidth) const {
  return fonts_.Layout().Measure(runs, fontSize, bold, wrapWidth);
}

}  // namespace stk
