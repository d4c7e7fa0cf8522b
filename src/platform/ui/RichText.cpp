/*
 * Splits a tagged text into runs in one left-to-right scan. The scan keeps the start of the
 * literal text not yet emitted and a stack of open colours; a tag it accepts first flushes that
 * literal under the colour in force, then changes the stack or adds a sprite. The helpers answer
 * none for a value they cannot read, which leaves the tag in the literal.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

namespace stk {
namespace {

struct NamedColour {
  std::string_view name;
  glm::vec4 value;
};

constexpr std::array<NamedColour, 8> kNamedColours = {{
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"red", {1, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower needs a value in the range of unsigned char, so bytes above 127 must not arrive as
  // negative numbers.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view Unquote(std::string_view v) {
  // The length check keeps a lone quote from serving as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// The value after "name=" when the tag is exactly that, else none.
std::optional<std::string_view> TagValue(std::string_view tag, std::string_view name) {
  // The name must be given in lower case, since just the tag is lowered; a tag with nothing after
  // the name does not match.
  if (tag.size() <= name.size() || Lower(tag.substr(0, name.size())) != name) return std::nullopt;
  return Unquote(tag.substr(name.size()));
}

std::optional<glm::vec4> ColourValue(std::string_view value, float baseAlpha) {
  if (!value.empty() && value[0] == '#') {
    auto c = Color::FromHex(value);
    if (!c) return std::nullopt;
    return glm::vec4(c->r, c->g, c->b, c->a * baseAlpha);
  }
  std::string name = Lower(value);
  for (const NamedColour& n : kNamedColours) {
    // Takes just red, green and blue from the table; alpha comes from the base colour, as a name
    // cannot give its own.
    if (n.name == name) return glm::vec4(glm::vec3(n.value), baseAlpha);
  }
  return std::nullopt;
}

std::optional<int> SpriteValue(std::string_view tag) {
  auto value = TagValue(tag, "sprite=");
  if (!value) value = TagValue(tag, "sprite index=");
  // Six digits at most keep the sum below within int, the largest being 999999.
  if (!value || value->empty() || value->size() > 6) return std::nullopt;
  int id = 0;
  for (char ch : *value) {
    if (ch < '0' || ch > '9') return std::nullopt;
    id = id * 10 + (ch - '0');
  }
  return id;
}

class RunBuilder {
 public:
  void AddText(std::string_view text, const std::optional<glm::vec4>& colour) {
    if (text.empty()) return;
    // A sprite run has an id of 0 or more, so text after it starts a new run even in the same
    // colour.
    if (!runs_.empty() && runs_.back().spriteId < 0 && runs_.back().colour == colour) {
      runs_.back().text += text;
    } else {
      runs_.push_back({std::string(text), colour, -1});
    }
  }
  void AddSprite(int id) { runs_.push_back({std::string(), std::nullopt, id}); }
  std::vector<TextRun> Take() { return std::move(runs_); }

 private:
  std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColour) {
  RunBuilder out;
  std::vector<glm::vec4> colours;  // open colour tags, innermost last
  auto current = [&]() -> std::optional<glm::vec4> {
    if (colours.empty()) return std::nullopt;
    return colours.back();
  };

  std::size_t literalStart = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    std::size_t close = text.find('>', i);
    if (close == std::string_view::npos) break;  // no tag can end: the rest is literal
    std::string_view tag = text.substr(i + 1, close - i - 1);
    if (tag.find('<') != std::string_view::npos) {  // "<<color=...>": the first '<' is literal
      ++i;
      continue;
    }

    bool taken = true;
    std::optional<glm::vec4> colour;
    std::optional<int> sprite;
    if (auto v = TagValue(tag, "color="); v && (colour = ColourValue(*v, baseColour.a))) {
      out.AddText(text.substr(literalStart, i - literalStart), current());
      colours.push_back(*colour);
    } else if (Lower(tag) == "/color" && !colours.empty()) {
      // Flushed before the pop, so the text up to the closing tag still has its colour.
      out.AddText(text.substr(literalStart, i - literalStart), current());
      colours.pop_back();
    } else if ((sprite = SpriteValue(tag))) {
      out.AddText(text.substr(literalStart, i - literalStart), current());
      out.AddSprite(*sprite);
    } else {
      taken = false;
    }
    if (taken) {
      i = close + 1;
      literalStart = i;
    } else {
      // literalStart stays put, so the refused tag goes out with the text around it.
      ++i;
    }
  }
  out.AddText(text.substr(literalStart), current());
  return out.Take();
}

}  // namespace stk
