#pragma once
// The hub's card of one level: what the save holds of it, read when the hub opens. The
// town hall's stage, how many of the level's buildings stand (stage 1 or more), whether a
// level has been played to its end, and a play button that says whether the town is new.
// Everything shown comes from the stored progress; the card changes nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class SceneObject;
class Text;

class HubLevelCard : public Component {
  STK_COMPONENT(HubLevelCard)

 public:
  static void Reflect(TypeBuilder<HubLevelCard>& t);

  int level = 1;
  std::string townHall = "townhall";   // the town hall's save name
  std::vector<std::string> buildings;  // save names of every building of the level
  Text* title = nullptr;
  Text* status = nullptr;
  Text* hall = nullptr;
  Text* built = nullptr;
  Text* playLabel = nullptr;
  SceneObject* doneIcon = nullptr;  // shown once a level has been played to its end
  SceneObject* openIcon = nullptr;  // shown before that

  void Awake() override;
  void OnDestroy() override;

  // Reads the save again and fills the card.
  void Refresh();

  // What the card shows, one line each.
  struct Lines {
    std::string title, status, hall, built, play;
    bool done = false;
  };
  static Lines Compose(int level, int levelsEnded, int hallStage, int builtCount,
                       int buildingCount);

 private:
  int Stage(const std::string& saveName) const;
  Lines _shown;
};

}  // namespace stk
