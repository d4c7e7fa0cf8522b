/*
 * Keeps loaded scenes in scenes_ and takes each from the source callback through going live to
 * shutdown and, later, release. Direct and queued requests end in the same Build, AddScene and
 * UnloadScene calls; a queued one merely waits in operations_ until Step reaches it. Unloaded
 * scenes are parked in dying_, so pointers into them stay valid until CollectGarbage.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/Scene.h"

namespace stk {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { Clear(); }

bool SceneManager::HasScene(const std::string& name) const {
  if (!source_) return false;
  std::string error;
  // Builds the complete scene and throws it away, so this costs as much as a load. The error is
  // dropped, leaving the log and loadFailure_ untouched.
  return source_(name, error) != nullptr;
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
  std::string error;
  std::unique_ptr<Scene> scene = source_ ? source_(name, error) : nullptr;
  if (!scene) {
    std::string text = "Scene '" + name + "' couldn't be loaded: " +
                       (error.empty() ? std::string("no such scene") : error);
    Log::Error(text);
    if (loadFailure_.empty()) loadFailure_ = std::move(text);
  }
  return scene;
}

Scene* SceneManager::LoadScene(const std::string& name) {
  std::unique_ptr<Scene> scene = Build(name);
  if (!scene) return nullptr;
  return AddScene(std::move(scene));
}

Scene* SceneManager::AddScene(std::unique_ptr<Scene> scene) {
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  // The scene is listed and, if none was active, made active before GoLive, so code run by GoLive
  // or by sceneLoaded already finds it.
  if (!active_) active_ = raw;
  raw->GoLive();
  sceneLoaded.Invoke(raw);
  return raw;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!source_) {
    std::string text = "Scene '" + name + "' couldn't be loaded: no such scene";
    Log::Error(text);
    if (loadFailure_.empty()) loadFailure_ = std::move(text);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->kind_ = AsyncOperation::Kind::Load;
  op->sceneName_ = name;
  operations_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
  if (it == scenes_.end()) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->kind_ = AsyncOperation::Kind::Unload;
  op->scene_ = scene;
  operations_.push_back(op);
  return op;
}

void SceneManager::UnloadScene(Scene* scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
  if (it == scenes_.end()) return;
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  // If the active scene goes, the oldest remaining one takes over: with A and B loaded, unloading
  // active A makes B active. This happens before Shutdown, whose handlers then no longer see the
  // leaving scene as loaded.
  if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  owned->Shutdown();
  dying_.push_back(std::move(owned));
}

Scene* SceneManager::Find(const std::string& name) const {
  for (auto& s : scenes_) {
    if (s->Name() == name) return s.get();
  }
  return nullptr;
}

std::vector<std::string> SceneManager::LoadedNames() const {
  std::vector<std::string> names;
  for (auto& s : scenes_) names.push_back(s->Name());
  return names;
}

void SceneManager::Step() {
  // A load takes a few frames: progress climbs to 0.9, then the scene is built and done.
  constexpr int kFramesToLoad = 3;
  // Iterates over a copy because going live or shutting down can queue further operations; those
  // start counting at the next Step.
  std::vector<std::shared_ptr<AsyncOperation>> ops = operations_;
  for (auto& op : ops) {
    if (op->done_) continue;
    ++op->frames_;
    if (op->frames_ < kFramesToLoad) {
      op->progress_ = std::min(0.9f, 0.3f * static_cast<float>(op->frames_));
      continue;
    }
    if (op->kind_ == AsyncOperation::Kind::Load) {
      if (std::unique_ptr<Scene> scene = Build(op->sceneName_)) AddScene(std::move(scene));
    } else {
      UnloadScene(op->scene_);
    }
    // Set even when Build returned null, so IsDone means finished, not succeeded.
    op->progress_ = 1;
    op->done_ = true;
  }
  std::erase_if(operations_, [](auto& op) { return op->done_; });
}

void SceneManager::CollectGarbage(bool objectsDestroyed) {
  if (objectsDestroyed) {
    for (auto& s : scenes_) s->CollectDestroyed();
  }
  if (dying_.empty()) return;
  dying_.clear();
  ReleaseFreeHeap();
}

void SceneManager::Clear() {
  operations_.clear();
  // Every scene is shut down before the first is freed, so handlers can still reach objects in
  // other scenes.
  for (auto& s : scenes_) s->Shutdown();
  scenes_.clear();
  dying_.clear();
  active_ = nullptr;
}

}  // namespace stk
