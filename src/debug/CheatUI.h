#pragma once
// Debug panel: a small "DBG" toggle that shows and hides its buttons (currencies for
// everyone, a jump to any level). Players never see it: its `panel` shows only when the
// program runs with --cheats (PanelAllowed). Scenario scripts reach it as
// "cheat add-currencies N" whenever a debug panel is loaded, shown or not.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class SceneObject;

class CheatUI : public Component {
  STK_COMPONENT(CheatUI)

 public:
  static void Reflect(TypeBuilder<CheatUI>& t) {
    t.Field("buttons", &CheatUI::buttons)
        .Field("panel", &CheatUI::panel)
        .Method("AddAllCurrencies", &CheatUI::AddAllCurrencies)
        .Method("LoadLevel", &CheatUI::LoadLevel)
        .Method("Toggle", &CheatUI::Toggle);
  }
  ~CheatUI() override;

  // Whether the debug panels may show (--cheats); read when a panel wakes.
  static bool PanelAllowed;

  // The group of debug buttons the toggle opens; closed when the panel wakes.
  SceneObject* buttons = nullptr;
  // What a player would see of the panel (its toggle and buttons): hidden when the panel
  // wakes unless PanelAllowed. None for a panel that only serves scripts.
  SceneObject* panel = nullptr;

  void Awake() override;
  void AddAllCurrencies(int addAmmount);
  void LoadLevel(int levelId);
  void Toggle();
  bool IsOpen() const;

 private:
  bool registered_ = false;
};

}  // namespace stk
