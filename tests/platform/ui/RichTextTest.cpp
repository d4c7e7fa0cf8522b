// Colour and sprite tags of texts, including tags that cannot be read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace stk {
namespace {

// A compact form of runs: text runs as `text`, coloured ones as `[#RRGGBB:text]` (alpha
// written when below 1), sprites as `{N}`.
std::string Show(const std::vector<TextRun>& runs) {
  // Sprites are tested first, so a run with an id of 0 or more shows as `{N}` and any text or
  // colour it carried would not appear.
  std::string out;
  for (const TextRun& r : runs) {
    if (r.spriteId >= 0) {
      out += "{" + std::to_string(r.spriteId) + "}";
    } else if (r.colour) {
      // The run's four channels are copied into a Color because ToHex does the formatting.
      Color c{r.colour->r, r.colour->g, r.colour->b, r.colour->a};
      out += "[" + c.ToHex() + ":" + r.text + "]";
    } else {
      out += r.text;
    }
  }
  return out;
}

// `shown` is what Show makes of the runs, not the raw text, so a tag that stays literal has the
// same string in both fields.
struct Case {
  const char* input;
  const char* shown;
};

// Nesting is the case to keep in mind: after `</color>` the text goes back to the enclosing
// colour, so `c` in the nested row is red again and only `d` is plain.
TEST(RichTextTest, TagsBecomeRunsAndUnreadableTagsStayLiteral) {
  const Case cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"66 <sprite=0>", "66 {0}"},
      {"<sprite=2><sprite index=11>", "{2}{11}"},
      {"a <color=#FF0000>red</color> word", "a [#FF0000:red] word"},
      {"<color=\"#00FF00\">q</color><color=red>n</color>", "[#00FF00:q][#FF0000:n]"},
      {"<color=#FF000080>half</color>", "[#FF000080:half]"},
      {"<COLOR=#0000FF>up</COLOR>", "[#0000FF:up]"},
      {"<color=#FF0000>a<color=#0000FF>b</color>c</color>d", "[#FF0000:a][#0000FF:b][#FF0000:c]d"},
      {"<color=#FF0000>never closed", "[#FF0000:never closed]"},
      {"<color=#FF0000>x</color></color>", "[#FF0000:x]</color>"},  // nothing left to close
      {"</color>stray", "</color>stray"},
      {"<color=#GG0000>bad</color>", "<color=#GG0000>bad</color>"},
      {"<color=#FF00>short</color>", "<color=#FF00>short</color>"},
      {"<color=>empty", "<color=>empty"},
      {"<color=#FF0000", "<color=#FF0000"},
      {"a < b > c", "a < b > c"},
      {"<b>bold</b>", "<b>bold</b>"},
      {"<sprite=>x", "<sprite=>x"},
      {"<sprite=-1>", "<sprite=-1>"},
      {"<sprite=1a>", "<sprite=1a>"},
      {"<sprite=99999999999>", "<sprite=99999999999>"},
      {"<<sprite=3>", "<{3}"},
      {"<", "<"},
      {">", ">"},
      {"line\n<sprite=1> 5", "line\n{1} 5"},
  };
  // The base colour must be opaque here. Coloured runs take its alpha, and a lower one would add
  // two digits to the six-digit results.
  for (const Case& c : cases) {
    EXPECT_EQ(Show(ParseRichText(c.input, Color{})), c.shown) << "input: " << c.input;
  }
}

TEST(RichTextTest, ColouredRunsTakeTheTextsAlphaAndPlainRunsHaveNoColourOfTheirOwn) {
  // The base is blue at half alpha and the tag gives only red, green and blue, so `y` comes out
  // red with alpha 0.5.
  auto runs = ParseRichText("x<color=#FF0000>y</color>", Color{0, 0, 1, 0.5f});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FALSE(runs[0].colour.has_value());
  ASSERT_TRUE(runs[1].colour.has_value());
  EXPECT_FLOAT_EQ(runs[1].colour->a, 0.5f);
  EXPECT_FLOAT_EQ(runs[1].colour->r, 1.0f);
}

}  // namespace
}  // namespace stk
