#include "app/EngineScriptWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"

namespace stk {

SceneObject* EngineScriptWorld::FindLiveObject(const std::string& path) {
  std::string_view head = std::string_view(path).substr(0, path.find('/'));
  std::string_view rest =
      head.size() < path.size() ? std::string_view(path).substr(head.size() + 1) : "";
  for (const auto& scene : Engine::Get().Scenes().Loaded()) {
    for (SceneObject* root : scene->Roots()) {
      if (root->Name() != head || root->IsDestroyed()) continue;
      SceneObject* o = rest.empty() ? root : root->Find(rest);
      if (o && !o->IsDestroyed()) return o;
    }
  }
  return nullptr;
}

ScreenPoint EngineScriptWorld::FindButton(const std::string& path) {
  // Buttons arrive with the UI widgets; until then no script can press one.
  return ScreenPoint::Fail("no button named " + path);
}

ScreenPoint EngineScriptWorld::ProjectObject(const std::string& path) {
  SceneObject* o = FindLiveObject(path);
  if (!o) return ScreenPoint::Fail("no scene object at " + path);
  if (!o->ActiveInHierarchy()) return ScreenPoint::Fail("scene object " + path + " is not active");
  return ScreenPoint::Fail("no main camera to see " + path + " through");
}

std::string EngineScriptWorld::RunCheat(const std::string& name,
                                        const std::vector<std::string>& args) {
  return Cheats::Run(name, args);
}

}  // namespace stk
