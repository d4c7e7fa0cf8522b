/*
 * Gives each test a newly reset engine with captured logs, and puts scenes live in it. Loaders
 * hand the scene over to the engine and keep a plain pointer in scene_, which is valid only while
 * the engine holds that scene.
 */
#include "support/EngineFixture.h"

#include "platform/reflect/SceneFile.h"

namespace stk::test {

void EngineTest::SetUp() {
  Log::Reset();
  Log::SetStderr(false);
  Log::StartCapture();
  Engine::Reset();
}

void EngineTest::TearDown() {
  Engine::Reset();
  Log::Reset();
}

Scene* EngineTest::LoadScene(std::string_view json, const std::string& name) {
  std::string text(json);
  std::size_t first = text.find_first_not_of(" \n\t\r");
  // A bare list is wrapped into a whole scene file; other text passes unchanged.
  if (first != std::string::npos && text[first] == '[') text = "{\"objects\": " + text + "}";
  SceneLoadResult r = SceneFile::LoadText(text, name + ".json");
  // Marks the test failed but carries on, so a scene that loaded with errors still goes live.
  for (auto& e : r.errors) ADD_FAILURE() << e;
  if (!r.scene) return nullptr;
  scene_ = Engine::Get().Scenes().AddScene(std::move(r.scene));
  return scene_;
}

Scene* EngineTest::LoadSceneFile(const std::string& path) {
  SceneLoadResult r = SceneFile::LoadFile(path);
  for (auto& e : r.errors) ADD_FAILURE() << e;
  if (!r.scene) return nullptr;
  scene_ = Engine::Get().Scenes().AddScene(std::move(r.scene));
  return scene_;
}

Scene* EngineTest::EmptyScene(const std::string& name) {
  scene_ = Engine::Get().Scenes().AddScene(std::make_unique<Scene>(name));
  return scene_;
}

void EngineTest::Frames(int n) {
  for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60.0);
}

// Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8, so 20 frames.
void EngineTest::RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

SceneObject* EngineTest::FindObject(std::string_view path) {
  for (auto& s : Engine::Get().Scenes().Loaded()) {
    if (SceneObject* o = s->Find(path)) return o;
  }
  return nullptr;
}

}  // namespace stk::test
