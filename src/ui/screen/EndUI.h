#pragma once
// The end-of-level screen: win or loss objects and the reward text.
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

  // The screen starts hidden in the scene; nothing to set up.
  void Init() {}
  void Show(bool win);
  void Hide();
};

}  // namespace stk
