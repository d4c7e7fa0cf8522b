#pragma once
// The script's view of the running game: pointer records go into the event system's input
// queue, buttons are looked up on the screen canvases and objects are seen through the main
// camera, so a script presses exactly what a finger at that point would press.
#include "app/ScriptWorld.h"
#include "platform/input/PointerMapper.h"

namespace stk {

class SceneObject;

class EngineScriptWorld : public ScriptWorld {
 public:
  // The queue the engine's pointer events are read from.
  static InputQueue& EngineInput();

  void PushPointer(const PointerSample& sample) override { EngineInput().PushPointer(sample); }
  ScreenPoint FindButton(const std::string& path) override;
  ScreenPoint ProjectObject(const std::string& path) override;
  std::string RunCheat(const std::string& name, const std::vector<std::string>& args) override;
  // Headless: the finger goes through the same mapping as a touch screen's; the stay in
  // the background is simulated between two frames.
  void PushFinger(std::int64_t finger, glm::vec2 position, PointerSample::Phase phase) override;
  std::string Background(double seconds) override;

  // The first live object at path from a root of any loaded scene (templates excluded).
  static SceneObject* FindLiveObject(const std::string& path);

 private:
  PointerMapper fingers_{EngineInput()};
};

}  // namespace stk
