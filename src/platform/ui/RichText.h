#pragma once
// Rich-text tags of the game's texts, turned into the runs a renderer draws:
//   <color=#RRGGBB>...</color>  (also #RRGGBBAA, a quoted value, or a plain colour name)
//   <sprite=N>                  (also <sprite index=N>): icon N of the sprite atlas
// Colour tags nest. A tag that cannot be read (unknown, unterminated, a closing tag with
// nothing open, a bad value) is shown as the literal text it is.
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/RenderFrame.h"

namespace stk {

// Runs outside any colour tag carry no colour of their own (they take the text's colour);
// coloured runs take their alpha times the alpha of `baseColour`, so fading a text fades
// its coloured words too. Neighbouring runs of the same colour are merged.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColour);

}  // namespace stk
