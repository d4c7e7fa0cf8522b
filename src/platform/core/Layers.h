#pragma once
// Physics layers by name, and masks of layers.
#include <string>
#include <string_view>

namespace stk {

class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace stk
