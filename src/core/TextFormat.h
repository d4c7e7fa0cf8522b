#pragma once
// Composite formatting as the game's texts are written in scene data: "{0} <sprite=0>",
// "<color=#{0}>{1}</color>". {N} takes the N-th argument; "{{" and "}}" stand for braces.
// Numbers are written in the general numeric form: whole values without a fraction, others
// in the shortest text that reads back as the same float.
#include <string>
#include <string_view>
#include <vector>

namespace stk {

class TextFormat {
 public:
  // A placeholder without an argument is left as written, so a faulty format in scene data
  // shows up on screen instead of crashing.
  static std::string Apply(std::string_view format, const std::vector<std::string>& args);
  static std::string General(double value);
  static std::string General(float value);
};

}  // namespace stk
