#pragma once
// Debug panel: currencies for everyone and a jump to any level. Also reachable from
// scenario scripts as "cheat add-currencies N" while the panel exists.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class CheatUI : public Component {
  STK_COMPONENT(CheatUI)

 public:
  static void Reflect(TypeBuilder<CheatUI>& t) {
    t.Method("AddAllCurrencies", &CheatUI::AddAllCurrencies).Method("LoadLevel", &CheatUI::LoadLevel);
  }
  ~CheatUI() override;

  void Awake() override;
  void AddAllCurrencies(int addAmmount);
  void LoadLevel(int levelId);

 private:
  bool registered_ = false;
};

}  // namespace stk
