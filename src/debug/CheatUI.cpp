#include "debug/CheatUI.h"

#include <charconv>

#include "core/MainScript.h"
#include "core/SceneLoader.h"
#include "economy/Economic.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"

namespace stk {

namespace {
constexpr const char* kAddCurrencies = "add-currencies";

// Debug panels alive that serve the script cheat. The application's panel and a level's
// stand side by side; the cheat goes away with the last of them, not with the first.
int livePanels = 0;

void AddToEveryCurrency(int amount) {
  stk::Economic* economic = Economic::Of(MainScript::Instance);
  if (!economic) return;
  for (Currency& c : economic->Currencies) c.SetValue(c.Value() + static_cast<float>(amount));
}

std::string RunAddCurrencies(const std::vector<std::string>& args) {
  int amount = 0;
  const std::string& a = args.empty() ? std::string() : args.front();
  auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), amount);
  if (args.size() != 1 || ec != std::errc() || end != a.data() + a.size()) {
    return "add-currencies takes one whole amount";
  }
  AddToEveryCurrency(amount);
  return {};
}
}  // namespace

bool CheatUI::PanelAllowed = false;

CheatUI::~CheatUI() {
  if (registered_ && --livePanels == 0) Cheats::Unregister(kAddCurrencies);
}

void CheatUI::Awake() {
  if (buttons) buttons->SetActive(false);
  if (panel && !PanelAllowed) panel->SetActive(false);
  // The handler holds no panel, so it stays sound whichever panel goes first.
  Cheats::Register(kAddCurrencies, &RunAddCurrencies);
  registered_ = true;
  ++livePanels;
}

void CheatUI::AddAllCurrencies(int addAmmount) { AddToEveryCurrency(addAmmount); }

void CheatUI::Toggle() {
  if (buttons) buttons->SetActive(!buttons->ActiveSelf());
}

bool CheatUI::IsOpen() const { return buttons && buttons->ActiveSelf(); }

void CheatUI::LoadLevel(int levelId) {
  MainScript* main = MainScript::Instance;
  if (main && main->SceneLoader) main->SceneLoader->LoadLevel(levelId, false);
}

STK_REGISTER_COMPONENT(CheatUI)

}  // namespace stk
