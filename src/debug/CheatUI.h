#pragma once
// Debug panel: a small "DBG" toggle that shows and hides its buttons (currencies for
// everyone, a jump to any level). Also reachable from scenario scripts as
// "cheat add-currencies N" while the panel exists, open or not.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class SceneObject;

class CheatUI : public Component {
  STK_COMPONENT(CheatUI)

 public:
  static void Reflect(TypeBuilder<CheatUI>& t) {
    t.Field("buttons", &CheatUI::buttons)
        .Method("AddAllCurrencies", &CheatUI::AddAllCurrencies)
        .Method("LoadLevel", &CheatUI::LoadLevel)
        .Method("Toggle", &CheatUI::Toggle);
  }
  ~CheatUI() override;

  // The group of debug buttons the toggle opens; closed when the panel wakes.
  SceneObject* buttons = nullptr;

  void Awake() override;
  void AddAllCurrencies(int addAmmount);
  void LoadLevel(int levelId);
  void Toggle();
  bool IsOpen() const;

 private:
  bool registered_ = false;
};

}  // namespace stk
