#pragma once
// The game's two faces (regular and bold) and the text layout that uses them. Shared by the
// headless and the GL renderer so both measure text alike.
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"

#include <memory>
#include <string>

namespace stk {

class FontSet {
 public:
  // Missing files are logged once; layout then falls back to estimates.
  explicit FontSet(const std::string& fontDir = DefaultFontDir());

  static std::string DefaultFontDir();

  bool Loaded() const { return regular_ != nullptr; }
  const Font* Regular() const { return regular_.get(); }
  const Font* Bold() const { return bold_ ? bold_.get() : regular_.get(); }
  const TextLayout& Layout() const { return layout_; }

 private:
  std::unique_ptr<Font> regular_;
  std::unique_ptr<Font> bold_;
  TextLayout layout_;
};

}  // namespace stk
