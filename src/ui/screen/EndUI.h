#pragma once
// The end-of-level screen: win or loss objects and the reward. The reward is paid when the
// player closes the screen (Close), once for the level: a screen shown again after that
// shows its paid objects instead of the reward. While the screen is open no rising text is
// drawn over it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Text;

class EndUI : public Component {
  STK_COMPONENT(EndUI)

 public:
  static constexpr int kReward = 66;

  static void Reflect(TypeBuilder<EndUI>& t);

  std::vector<SceneObject*> winObjects;
  std::vector<SceneObject*> loseObjects;
  Text* moneyRewardText = nullptr;
  std::string moneyRewardFormat = "{0} <sprite=0>";
  // Shown while the reward waits to be collected, and once it has been.
  std::vector<SceneObject*> rewardObjects;
  std::vector<SceneObject*> paidObjects;

  // The screen starts hidden in the scene; nothing to set up.
  void Init() {}
  void Show(bool win);
  void Hide();
  // The close button: collects the reward if it is owed ("+66" rises from the reward),
  // then hides the screen.
  void Close();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static bool RewardOwed();
};

}  // namespace stk
