#pragma once
// Scenes beside the application scene: additive loads at once or asynchronous, asynchronous
// unloads, the active scene and the scene-loaded notice. Scene content comes from the
// scene source (scene files); an unknown name logs an error and leaves the manager usable.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace stk {

class Scene;

// A running load or unload. Progress stops at 0.9 until the work is done.
class AsyncOperation {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }

 private:
  friend class SceneManager;
  enum class Kind { Load, Unload } kind_ = Kind::Load;
  std::string sceneName_;
  Scene* scene_ = nullptr;  // unload target
  int frames_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  // Builds a scene by name; returns null and fills error when it cannot.
  using SceneSource =
      std::function<std::unique_ptr<Scene>(const std::string& name, std::string& error)>;

  SceneManager();
  ~SceneManager();

  void SetSource(SceneSource source) { source_ = std::move(source); }
  bool HasScene(const std::string& name) const;

  // Loads now: built, live, and announced before returning. Null on failure.
  Scene* LoadScene(const std::string& name);
  // Adopts a scene built elsewhere (tests) and takes it live.
  Scene* AddScene(std::unique_ptr<Scene> scene);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  // Unloads now (deactivation handlers run, then the objects go at the end of the frame).
  void UnloadScene(Scene* scene);

  Scene* ActiveScene() const { return active_; }
  void SetActiveScene(Scene* scene) { active_ = scene; }
  const std::vector<std::unique_ptr<Scene>>& Loaded() const { return scenes_; }
  Scene* Find(const std::string& name) const;
  std::vector<std::string> LoadedNames() const;

  Event<Scene*> sceneLoaded;

  // The error of the first scene that could not be built, or empty: a run whose level does
  // not load has nothing to play and ends on it.
  const std::string& LoadFailure() const { return loadFailure_; }

  // Engine: advance running operations (once per frame, after rendering).
  void Step();
  // Engine: free objects destroyed this frame, then scenes whose unload finished.
  // objectsDestroyed: some object was destroyed since the last call (else only unloaded
  // scenes are let go).
  void CollectGarbage(bool objectsDestroyed = true);
  void Clear();

 private:
  std::unique_ptr<Scene> Build(const std::string& name);

  SceneSource source_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::unique_ptr<Scene>> dying_;
  std::vector<std::shared_ptr<AsyncOperation>> operations_;
  Scene* active_ = nullptr;
  std::string loadFailure_;
};

}  // namespace stk
