/*
 * Asks the renderer for the size of a text's glyphs and places that block inside a rectangle.
 * GlyphRect builds on Size, so a missing renderer empties both answers, while an empty text has a
 * zero size and still gets a position.
 */
#include "platform/ui/TextMetrics.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

namespace stk {

std::optional<glm::vec2> TextMetrics::Size(const Text& text, float wrapWidth) {
  const Renderer* renderer = Engine::Get().Service<Renderer>();
  if (!renderer) return std::nullopt;
  if (text.text.empty()) return glm::vec2(0.0f);
  return renderer->MeasureText(text.Runs(), text.fontSize, text.bold, wrapWidth);
}

std::optional<Rect> TextMetrics::GlyphRect(const Text& text, const Rect& rect, float scale) {
  if (scale <= 0.0f) return std::nullopt;
  // Size works in the text's own units: a rectangle 200 wide at scale 2 wraps at 100.
  const float wrap = text.wrap ? rect.width / scale : 0.0f;
  std::optional<glm::vec2> size = Size(text, wrap);
  if (!size) return std::nullopt;
  const glm::vec2 s = *size * scale;
  Rect r{rect.x, rect.y, s.x, s.y};
  if (text.AlignX() == TextAlignX::Center) r.x += (rect.width - s.x) * 0.5f;
  if (text.AlignX() == TextAlignX::Right) r.x += rect.width - s.x;
  // y grows upward: a top-aligned block hangs from the rectangle's top edge.
  if (text.AlignY() == TextAlignY::Top) r.y += rect.height - s.y;
  if (text.AlignY() == TextAlignY::Middle) r.y += (rect.height - s.y) * 0.5f;
  return r;
}

}  // namespace stk
