#pragma once
// What a running script needs from the game: somewhere to put pointer records, and the
// screen positions of buttons and scene objects. The real one is EngineScriptWorld; tests
// give the runner a fake.
#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputQueue.h"

namespace stk {

// A point on screen (pixels, origin bottom-left), or why there is none.
struct ScreenPoint {
  std::optional<glm::vec2> point;
  std::string error;

  static ScreenPoint At(glm::vec2 p) { return {p, {}}; }
  static ScreenPoint Fail(std::string why) { return {std::nullopt, std::move(why)}; }
};

class ScriptWorld {
 public:
  virtual ~ScriptWorld() = default;

  virtual void PushPointer(const PointerSample& sample) = 0;
  // Centre of the first visible, interactable button named by path ("NAME" or "A/NAME").
  virtual ScreenPoint FindButton(const std::string& path) = 0;
  // Where the object at path (from a scene root) appears on screen.
  virtual ScreenPoint ProjectObject(const std::string& path) = 0;
  // Error text, empty on success.
  virtual std::string RunCheat(const std::string& name, const std::vector<std::string>& args) = 0;

  // A finger of the touch screen (0, 1, ... as the device numbers them) at a point in
  // screen pixels, as the device reports it. Without a touch screen of its own a world
  // hands it on as a pointer record.
  virtual void PushFinger(std::int64_t finger, glm::vec2 position, PointerSample::Phase phase) {
    PushPointer({kFirstFingerPointer + static_cast<int>(finger), position, phase});
  }
  // The application spends `seconds` in the background and comes back. Error text, empty
  // on success.
  virtual std::string Background(double /*seconds*/) {
    return "this run has no background to go to";
  }

  static constexpr int kFirstFingerPointer = 1000;
};

}  // namespace stk
