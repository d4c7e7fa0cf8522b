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
}

CheatUI::~CheatUI() {
  if (registered_) Cheats::Unregister(kAddCurrencies);
}

void CheatUI::Awake() {
  if (buttons) buttons->SetActive(false);
  Cheats::Register(kAddCurrencies, [this](const std::vector<std::string>& args) -> std::string {
    int amount = 0;
    const std::string& a = args.empty() ? std::string() : args.front();
    auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), amount);
    if (args.size() != 1 || ec != std::errc() || end != a.data() + a.size()) {
      return "add-currencies takes one whole amount";
    }
    AddAllCurrencies(amount);
    return {};
  });
  registered_ = true;
}

void CheatUI::AddAllCurrencies(int addAmmount) {
  MainScript* main = MainScript::Instance;
  stk::Economic* economic = Economic::Of(main);
  if (!economic) return;
  for (Currency& c : economic->Currencies) c.SetValue(c.Value() + static_cast<float>(addAmmount));
}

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
