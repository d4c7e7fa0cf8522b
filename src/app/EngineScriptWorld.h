#pragma once
// The script's view of the running game: pointer records go into the engine's input queue,
// buttons and objects are looked up in the loaded scenes.
#include "app/ScriptWorld.h"

namespace stk {

class SceneObject;

class EngineScriptWorld : public ScriptWorld {
 public:
  explicit EngineScriptWorld(InputQueue& input) : input_(input) {}

  void PushPointer(const PointerSample& sample) override { input_.PushPointer(sample); }
  ScreenPoint FindButton(const std::string& path) override;
  ScreenPoint ProjectObject(const std::string& path) override;
  std::string RunCheat(const std::string& name, const std::vector<std::string>& args) override;

  // The first live object at path from a root of any loaded scene (templates excluded).
  static SceneObject* FindLiveObject(const std::string& path);

 private:
  InputQueue& input_;
};

}  // namespace stk
