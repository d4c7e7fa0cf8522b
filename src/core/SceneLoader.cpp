/*
 * Every load ends in LoadScene, which either hands the name straight to the scene manager or
 * announces the start, queues the unload of the previous scene and the load of the new one, and
 * polls them from a routine. The operations list doubles as the busy flag, so it is filled before
 * the routine starts and emptied after the end is announced. OnSceneLoaded keeps the newest
 * scene's handle, which tells the next load what to unload.
 */
#include "core/SceneLoader.h"

#include "core/LevelState.h"
#include "core/SaveData.h"
#include "core/TextFormat.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace stk {

SceneLoader::~SceneLoader() {
  if (listening_) Engine::Get().Scenes().sceneLoaded.RemoveListener(sceneLoadedListener_);
}

void SceneLoader::Init() {
  if (!listening_) {
    sceneLoadedListener_ =
        Engine::Get().Scenes().sceneLoaded.AddListener([this](Scene* s) { OnSceneLoaded(s); });
    listening_ = true;
  }
  // The first level is always level 1; later levels are reached through LoadCurrentLevel.
  LoadLevel(1, !logicOnFirstLoad);
}

void SceneLoader::LoadLevel(int levelId, bool init) {
  LevelState::CurrentLevel = levelId;
  LoadScene(TextFormat::Apply(levelFormat, {std::to_string(levelId)}), init);
}

void SceneLoader::LoadCurrentLevel() {
  STK_GUARD(!SaveData::Instance, "SceneLoader: no SaveData to read the level from [!!!]", this);
  LoadLevel(SaveData::Instance->Level.Value(), false);
}

void SceneLoader::LoadHub() { LoadOther(OtherScene::Hub, false); }

void SceneLoader::LoadOther(OtherScene otherScene, bool init) {
  LoadScene(std::string(EnumName(otherScene)), init);
}

void SceneLoader::LoadScene(const std::string& sceneName, bool init) {
  STK_GUARD(!operations.empty(), kBusyError, this);
  if (init) {
    Engine::Get().Scenes().LoadScene(sceneName);
    return;
  }
  OnLoadStart.Invoke();
  // With unloadEffectBar off the unload is still requested, but neither the progress nor the end
  // of the load waits for it.
  if (Scene* last = LastLoadedScene()) UnloadSceneLogic(last, unloadEffectBar);
  LoadSceneLogic(sceneName, true);
  StartLogic();
}

void SceneLoader::LoadSceneLogic(const std::string& sceneName, bool addToLogic) {
  auto op = Engine::Get().Scenes().LoadSceneAsync(sceneName);
  if (op && addToLogic) operations.push_back(std::move(op));
}

void SceneLoader::UnloadSceneLogic(Scene* scene, bool addToLogic) {
  auto op = Engine::Get().Scenes().UnloadSceneAsync(scene);
  if (op && addToLogic) operations.push_back(std::move(op));
}

void SceneLoader::StartLogic() { StartRoutine(C_Logic()); }

bool SceneLoader::AllDone() const {
  for (const auto& op : operations) {
    if (!op->IsDone()) return false;
  }
  return true;
}

float SceneLoader::CombinedProgress(const std::vector<float>& progresses) {
  if (progresses.empty()) return 1;
  float sum = 0;
  // Operations at 0.9 and 0.5 report (1 + 0.5) / 2 = 0.75.
  for (float p : progresses) sum += p < 0.9f ? p : 1.0f;
  return sum / static_cast<float>(progresses.size());
}

Routine SceneLoader::C_Logic() {
  while (!AllDone()) {
    std::vector<float> progresses;
    for (const auto& op : operations) progresses.push_back(op->Progress());
    OnLoading.Invoke(CombinedProgress(progresses));
    co_await NextFrame();
  }
  OnLoadEnd.Invoke();
  // Emptied last, so IsLoading still holds for queued operations while the OnLoadEnd listeners are
  // called.
  operations.clear();
}

void SceneLoader::OnSceneLoaded(Scene* scene) {
  // The application scene itself is announced once its start-up is over, after the first
  // level: it must never become the scene that the next load unloads.
  if (!scene || scene == Object()->GetScene()) return;
  if (activeOnLoaded) Engine::Get().Scenes().SetActiveScene(scene);
  lastLoadedScene = scene->Handle();
}

// Searches the loaded scenes for the handle; a scene that is already gone gives null, and then no
// unload is queued.
Scene* SceneLoader::LastLoadedScene() const {
  if (lastLoadedScene < 0) return nullptr;
  for (const auto& s : Engine::Get().Scenes().Loaded()) {
    if (s->Handle() == lastLoadedScene) return s.get();
  }
  return nullptr;
}

void SceneLoader::LevelEnd(bool win) {
  SaveData* save = SaveData::Instance;
  STK_GUARD(!save, "SceneLoader: no SaveData to record the level end in [!!!]", this);
  // Counts every finished level, lost ones included; only a win moves Level on.
  save->LevelsPassed.SetValue(save->LevelsPassed.Value() + 1);
  if (!win) return;
  save->Level.SetValue(save->Level.Value() + 1);
  // Past the last level the number wraps: with levelsCount 5, winning level 5 stores 6 and then 1,
  // and each assignment is announced.
  if (save->Level.Value() > levelsCount) save->Level.SetValue(1);
}

STK_REGISTER_COMPONENT(SceneLoader)

}  // namespace stk
