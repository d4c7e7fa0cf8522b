#pragma once
// The message shown when a wave has left the town without a living citizen: what happened
// and how the town gets people again (new settlers come when a building offers more work
// places, and at the next start of the level). It listens to the level's game loop and
// keeps its panel hidden until then; the panel's button hides it again.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class GameScript;

class TownFallenUI : public Component {
  STK_COMPONENT(TownFallenUI)

 public:
  static void Reflect(TypeBuilder<TownFallenUI>& t);

  SceneObject* panel = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Show();
  void Hide();
  bool IsShown() const;

 private:
  GameScript* _game = nullptr;
  ListenerId _listener = 0;
};

}  // namespace stk
