#pragma once
// How much room a text's glyphs take, measured by the renderer in use (headless and window
// runs measure with the same fonts, so both agree). Without a renderer there is nothing to
// measure with and the answers are empty.
#include <glm/vec2.hpp>
#include <optional>

#include "platform/ui/Rect.h"

namespace stk {

class Text;

class TextMetrics {
 public:
  // The glyphs' size in the text's own units (those of its font size), wrapped at
  // wrapWidth (0 or less: one line per line break).
  static std::optional<glm::vec2> Size(const Text& text, float wrapWidth = 0.0f);
  // The part of `rect` that the glyphs cover, placed by the text's alignment as drawing
  // places them; wider or taller than `rect` when the text overflows it. `scale` turns the
  // text's units into the rectangle's (the canvas scale for a rectangle in screen pixels).
  static std::optional<Rect> GlyphRect(const Text& text, const Rect& rect, float scale = 1.0f);
};

}  // namespace stk
