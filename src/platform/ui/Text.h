#pragma once
// A text in a rectangle, with rich-text colour and sprite tags (see RichText.h). Texts do
// not catch the pointer unless asked (raycastTarget), so a label never hides its button.
#include <string>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace stk {

class Text : public Graphic {
  STK_COMPONENT(Text)
 public:
  static void Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("wrap", &Text::wrap)
        .Field("richText", &Text::richText);
  }

  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 24.0f;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool wrap = true;
  bool richText = true;  // off: tags are shown as written

  void SetText(std::string value) { text = std::move(value); }
  // The runs to draw: parsed tags, or the plain text when rich text is off.
  std::vector<TextRun> Runs() const;
  TextAlignX AlignX() const;
  TextAlignY AlignY() const;
};

}  // namespace stk
