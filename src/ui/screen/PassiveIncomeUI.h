#pragma once
// The screen that reports what the town earned while the player was away. While it is open
// no rising text is drawn over it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Text;

class PassiveIncomeUI : public Component {
  STK_COMPONENT(PassiveIncomeUI)

 public:
  static void Reflect(TypeBuilder<PassiveIncomeUI>& t);

  std::string separator = " ";
  Text* income = nullptr;

  void Init();
  void Show(const std::vector<std::string>& incomeTexts);
  void Hide();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The texts last shown, joined.
  const std::string& Shown() const { return _shown; }

 private:
  std::string _shown;
};

}  // namespace stk
