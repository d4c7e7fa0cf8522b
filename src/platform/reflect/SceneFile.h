#pragma once
// Scene files: JSON (comments allowed) describing objects, their components and field
// values, children, and object templates. Loading never crashes and never touches the
// preference store; every fault is reported with the file, the JSON path and what was
// expected, all at once.
//
// A scene may keep its objects in part files: wherever a file lists objects ("objects",
// "templates", "children"), an entry {"part": "Level_1/town.json"} stands for the objects of
// that part ({"objects": [...]}), in its place, as if they were written there. Part names
// are relative to the folder of the scene file; a fault in a part names the part and the
// JSON path inside it.
#include <cstddef>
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
  // Gives the text of the part file `name` (already checked by IsPartName); false when
  // there is no such part or it cannot be read.
  using PartReader = std::function<bool(const std::string& name, std::string& text)>;

  // Without a part reader, a part entry is a fault.
  static SceneLoadResult LoadText(std::string_view text, const std::string& fileName,
                                  const PartReader& parts = {});
  // Parts are read from the folder the file stands in.
  // Larger files are refused unread (Level_1 is about 1 MB in all its parts).
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
  // Refuses a path that is not a regular file (a device, a pipe, a folder) or is larger than
  // kMaxFileBytes, with an error naming it.
  static SceneLoadResult LoadFile(const std::string& path);
  // A part name stays inside the scene folder: relative, ends in ".json", no "..", "." or
  // empty steps, no backslash.
  static bool IsPartName(const std::string& name);

  // Level-design checks run by the validator on a scene that loaded cleanly (dangling
  // references are load errors already). Subsystems add theirs at start-up.
  using Validator =
      std::function<void(Scene&, std::vector<std::string>& errors, const std::string& file)>;
  static void AddValidator(std::string name, Validator validator);
  // Every fault of the file: load errors, then the validators' findings. The findings on an
  // object that stands in a part name that part and the JSON path in it. A part file given
  // here is checked within the scene file beside its folder that takes it in.
  static std::vector<std::string> Check(const std::string& path);

  // Scene source for the scene manager: "<dir>/<name>.json".
  static SceneManager::SceneSource DirectorySource(std::string dir);
};

}  // namespace stk
