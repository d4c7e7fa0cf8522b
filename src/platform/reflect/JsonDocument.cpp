/*
 * Turns JSON text into a json document through nlohmann's SAX interface. Start events open a
 * frame, values and finished containers go through Value into the innermost open frame, and end
 * events build the container from its frame and hand it to the frame outside, or to the root.
 * Malformed text and excessive nesting leave Parse as exceptions, and the half-built document is
 * dropped.
 */
#include "platform/reflect/JsonDocument.h"

#include <string>
#include <utility>
#include <vector>

namespace stk {
namespace {

// Builds the document from the parser's events. Each open object or array has a frame
// that gathers its members; frames are kept by depth and reused, so their buffers are
// allocated once for the whole text.
class DocumentBuilder {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  explicit DocumentBuilder(json& root) : root_(root) {}

  bool null() { return Value(json(nullptr)); }
  bool boolean(bool v) { return Value(json(v)); }
  bool number_integer(number_integer_t v) { return Value(json(v)); }
  bool number_unsigned(number_unsigned_t v) { return Value(json(v)); }
  bool number_float(number_float_t v, const string_t&) { return Value(json(v)); }
  bool string(string_t& v) { return Value(json(std::move(v))); }
  bool binary(binary_t& v) { return Value(json::binary(std::move(v))); }

  bool start_object(std::size_t) {
    Open(true);
    return true;
  }
  bool key(string_t& k) {
    frames_[depth_ - 1].key = std::move(k);
    return true;
  }
  bool end_object() {
    Frame& f = frames_[depth_ - 1];
    json object(json::value_t::object);
    auto& members = object.get_ref<json::object_t&>();
    members.reserve(f.members.size());
    for (auto& [k, v] : f.members) {
      // A repeated key keeps its first place and takes the last value, as json::parse does.
      auto it = members.find(k);
      // With {"a":1,"b":2,"a":3} the result is a:3, b:2.
      if (it != members.end()) {
        it->second = std::move(v);
      } else {
        // Appends straight to the underlying vector: the find above has settled that the key is
        // new, and the map's own emplace would search again.
        static_cast<json::object_t::Container&>(members).emplace_back(std::move(k), std::move(v));
      }
    }
    f.members.clear();
    // The depth drops before Value runs, so that the object lands in the frame around it rather
    // than in its own.
    --depth_;
    return Value(std::move(object));
  }
  bool start_array(std::size_t) {
    Open(false);
    return true;
  }
  bool end_array() {
    Frame& f = frames_[depth_ - 1];
    json array(json::value_t::array);
    auto& items = array.get_ref<json::array_t&>();
    items.reserve(f.items.size());
    for (json& v : f.items) items.push_back(std::move(v));
    f.items.clear();
    --depth_;
    return Value(std::move(array));
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    // Exception is the parser's concrete type, so callers can catch json::parse_error or
    // json::out_of_range as from json::parse.
    throw error;
  }

 private:
  struct Frame {
    bool object = false;
    std::string key;
    std::vector<std::pair<std::string, json>> members;
    std::vector<json> items;
  };

  void Open(bool object) {
    // With 256 containers open the next one is refused, before a frame is made for it.
    if (depth_ == JsonDocument::kMaxDepth) throw JsonDocument::TooDeep(Path());
    if (depth_ == frames_.size()) frames_.emplace_back();
    frames_[depth_++].object = object;
  }

  // Where the value about to be read goes.
  std::string Path() const {
    // A key stays in its frame until its value is stored, and items.size() is the index of the
    // next item: two items read under "objects" give "/objects/2".
    std::string path;
    for (std::size_t i = 0; i < depth_; ++i) {
      const Frame& f = frames_[i];
      path += '/';
      path += f.object ? f.key : std::to_string(f.items.size());
    }
    return path.empty() ? "/" : path;
  }

  bool Value(json&& v) {
    if (depth_ == 0) {
      root_ = std::move(v);
      return true;
    }
    Frame& f = frames_[depth_ - 1];
    if (f.object) {
      f.members.emplace_back(std::move(f.key), std::move(v));
    } else {
      f.items.push_back(std::move(v));
    }
    return true;
  }

  json& root_;
  std::vector<Frame> frames_;
  std::size_t depth_ = 0;
};

}  // namespace

json JsonDocument::Parse(std::string_view text) {
  json document;
  DocumentBuilder builder(document);
  json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
                  /*strict=*/true, /*ignore_comments=*/true);
  return document;
}

}  // namespace stk
