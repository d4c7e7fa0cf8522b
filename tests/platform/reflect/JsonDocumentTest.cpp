// The scene files' reader must give exactly what json::parse gives: the same document
// (order of members included) and the same errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/reflect/JsonDocument.h"

namespace stk {
namespace {

// Parses the same text with JsonDocument::Parse and with json::parse and compares the outcome:
// values and dumped text for good input, exception text for bad input. Reference is the yardstick
// throughout; it has exceptions switched on and accepts comments, so JsonDocument has to do both
// as well. The inputs are hand-picked edge cases and the game's own scene files.
json Reference(const std::string& text) {
  return json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
}

TEST(JsonDocumentTest, SameDocumentAsJsonParse) {
  const char* cases[] = {
      R"({})",
      R"([])",
      R"(7)",
      R"("text")",
      R"({"b": 1, "a": 2, "c": {"z": [1, 2, {"y": null}], "x": true}})",
      R"({"k": 1, "j": 2, "k": {"deep": [3]}})",  // a repeated key: first place, last value
      R"([{"a": []}, {}, [[[]]], -5, 18446744073709551615, 1.5e300, -0.0, "\u00e9\n"])",
      "// a comment\n{\"a\": /* inside */ 1}",
      R"({"objects": [{"name": "A", "components": {"Shape": {"size": [1, 2, 3]}},
                      "children": [{"name": "B"}]}], "templates": [], "scene": "S"})",
  };
  for (const char* text : cases) {
    const json expected = Reference(text);
    const json got = JsonDocument::Parse(text);
    EXPECT_EQ(got, expected) << text;
    // The repeated-key case, for example, has to dump as {"k":{"deep":[3]},"j":2}.
    EXPECT_EQ(got.dump(), expected.dump()) << text;  // members in the same order
  }
}

TEST(JsonDocumentTest, SameErrorsAsJsonParse) {
  const char* cases[] = {"",        "{",     "[1,]",           "{\"a\" 1}",  "{\"a\": tru}",
                         "1e99999", "[1] 2", "\"unterminated", "{\"a\": 1}}"};
  // Caught as json::exception, the common base, because the cases fail in different ways:
  // "1e99999" is a number out of range, while "{" is a syntax error.
  for (const char* text : cases) {
    std::string expected;
    try {
      Reference(text);
      ADD_FAILURE() << "json::parse accepted " << text;
    } catch (const json::exception& e) {
      expected = e.what();
    }
    try {
      JsonDocument::Parse(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const json::exception& e) {
      // Comparing with a std::string compares the characters, not the pointers.
      EXPECT_EQ(e.what(), expected) << text;
    }
  }
}

TEST(JsonDocumentTest, TheGameScenesAndTheirPartsReadTheSame) {
  std::vector<std::string> files;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(STOCKADE_DATA_DIR) + "/scenes")) {
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  }
  // Without this, an empty folder would let the loop below check nothing and still pass.
  EXPECT_GT(files.size(), 3u);
  for (const std::string& file : files) {
    // Binary mode keeps line endings as they are on disk, so both readers get the file's exact
    // bytes.
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    EXPECT_EQ(JsonDocument::Parse(text).dump(), Reference(text).dump()) << file;
  }
}

}  // namespace
}  // namespace stk
