#pragma once
// Scene files: JSON (comments allowed) describing objects, their components and field
// values, children, and object templates. Loading never crashes and never touches the
// preference store; every fault is reported with the file, the JSON path and what was
// expected, all at once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace stk {

class Scene;
class ReadContext;

struct SceneLoadResult {
  std::unique_ptr<Scene> scene;  // only when there are no errors
  std::vector<std::string> errors;
};

class SceneFile {
 public:
  static SceneLoadResult LoadText(std::string_view text, const std::string& fileName);
  static SceneLoadResult LoadFile(const std::string& path);

  // Level-design checks run by the validator on a scene that loaded cleanly (dangling
  // references are load errors already). Subsystems add theirs at start-up.
  using Validator = std::function<void(Scene&, std::vector<std::string>& errors, const std::string& file)>;
  static void AddValidator(std::string name, Validator validator);
  // Every fault of the file: load errors, then the validators' findings.
  static std::vector<std::string> Check(const std::string& path);

  // Scene source for the scene manager: "<dir>/<name>.json".
  static SceneManager::SceneSource DirectorySource(std::string dir);
};

}  // namespace stk
