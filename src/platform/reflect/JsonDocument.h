#pragma once
// Reading a whole JSON text (comments allowed) into a document: the same document and the
// same errors as json::parse, made about twice as fast for a large scene file.
//
// json::parse places each member in its object as soon as the member's key is read, and
// an ordered object is a vector of (const key, value) pairs: each time it grows, the
// members already in it are copied, subtrees and all (a const key cannot be moved). A scene
// file is objects holding large objects, so most of the file was copied again while it was
// read. Here each object's members are gathered first and placed once, in an object made
// to their number.
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/reflect/Codec.h"

namespace stk {

class JsonDocument {
 public:
  // Objects and arrays nested deeper than this are refused: the readers of a document walk
  // it by recursion, and no scene comes near (Level_1 nests 16 deep).
  static constexpr std::size_t kMaxDepth = 256;

  // Thrown for a text nested deeper than kMaxDepth; path is the JSON path of the value that
  // opens the level past the bound ("/objects/0/children/0/...").
  struct TooDeep : std::runtime_error {
    explicit TooDeep(std::string where)
        : std::runtime_error("nested deeper than " + std::to_string(kMaxDepth) + " levels"),
          path(std::move(where)) {}
    std::string path;
  };

  // Throws json::parse_error as json::parse does (same message) for text that is not JSON,
  // TooDeep for one nested too deep.
  static json Parse(std::string_view text);
};

}  // namespace stk
