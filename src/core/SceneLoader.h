#pragma once
// Loads a level by number or another scene by name beside the application scene, unloads
// the scene loaded before, reports the combined progress of its operations, and records the
// outcome of a level in the save data. One load at a time.
#include <memory>
#include <string>
#include <vector>

#include "core/OtherScene.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Scene;

class SceneLoader : public Component {
  STK_COMPONENT(SceneLoader)

 public:
  static constexpr const char* kBusyError =
      "Trying to start new load before last loading ended [!!!]";

  static void Reflect(TypeBuilder<SceneLoader>& t) {
    t.Field("levelsCount", &SceneLoader::levelsCount)
        .Field("activeOnLoaded", &SceneLoader::activeOnLoaded)
        .Field("levelFormat", &SceneLoader::levelFormat)
        .Field("logicOnFirstLoad", &SceneLoader::logicOnFirstLoad)
        .Field("unloadEffectBar", &SceneLoader::unloadEffectBar)
        .Field("OnLoadStart", &SceneLoader::OnLoadStart)
        .Field("OnLoading", &SceneLoader::OnLoading)
        .Field("OnLoadEnd", &SceneLoader::OnLoadEnd)
        .Method("LoadCurrentLevel", &SceneLoader::LoadCurrentLevel)
        .Method("LoadHub", &SceneLoader::LoadHub)
        .Method("StartLogic", &SceneLoader::StartLogic)
        .Method("LoadLevelNow", &SceneLoader::LoadLevelNow);
  }
  ~SceneLoader() override;

  int levelsCount = 1;
  bool activeOnLoaded = true;
  std::string levelFormat = "Level_{0}";
  bool logicOnFirstLoad = false;
  bool unloadEffectBar = true;

  Event<> OnLoadStart;
  Event<float> OnLoading;
  Event<> OnLoadEnd;

  void Init();
  void LoadLevel(int levelId, bool init);
  // Bindable form of LoadLevel(levelId, false).
  void LoadLevelNow(int levelId) { LoadLevel(levelId, false); }
  void LoadCurrentLevel();
  void LoadHub();
  void LoadOther(OtherScene otherScene, bool init);
  void LoadScene(const std::string& sceneName, bool init);
  void StartLogic();
  void LevelEnd(bool win);

  bool IsLoading() const { return !operations.empty(); }
  Scene* LastLoadedScene() const;
  // The reported progress: an operation at 0.9 or more counts as complete.
  static float CombinedProgress(const std::vector<float>& progresses);

 private:
  void LoadSceneLogic(const std::string& sceneName, bool addToLogic);
  void UnloadSceneLogic(Scene* scene, bool addToLogic);
  void OnSceneLoaded(Scene* scene);
  Routine C_Logic();
  bool AllDone() const;

  std::vector<std::shared_ptr<AsyncOperation>> operations;
  // The handle, not a pointer: the scene may be gone by the time it is asked for.
  int lastLoadedScene = -1;
  ListenerId sceneLoadedListener_ = 0;
  bool listening_ = false;
};

}  // namespace stk
