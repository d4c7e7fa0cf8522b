/*
 * Loads the regular and bold faces from one directory and gives the text layout plain pointers to
 * them, with regular standing in for a missing bold.
 */
#include "platform/render/FontSet.h"

#include "platform/core/Log.h"

namespace stk {

namespace {
std::unique_ptr<Font> LoadFace(const std::string& path) {
  auto font = Font::Load(path);
  if (!font) Log::Error("Font " + path + " could not be loaded; text sizes are estimated");
  return font;
}
}  // namespace

// Members initialise in declaration order, so both faces exist before layout_ takes their
// pointers.
FontSet::FontSet(const std::string& fontDir)
    : regular_(LoadFace(fontDir + "/DejaVuSans.ttf")),
      bold_(regular_ ? LoadFace(fontDir + "/DejaVuSans-Bold.ttf") : nullptr),
      layout_(regular_.get(), bold_ ? bold_.get() : regular_.get()) {}

std::string FontSet::DefaultFontDir() {
#ifdef STOCKADE_DATA_DIR
  return std::string(STOCKADE_DATA_DIR) + "/fonts";
#else
  return "data/fonts";
#endif
}

}  // namespace stk
