#pragma once
// The wall panel: opens beside the building panel of the walls' building, shows one section's
// health and the price of repairing all of it, and repairs it in one go.
#include "defence/IWallHealthView.h"
#include "economy/CurrencyType.h"
#include "gameloop/IWallPanel.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

struct Currency;
class Button;
class HealthUI;
class Text;
class Wall;

class WallUI : public Component, public IWallPanel, public IWallHealthView {
  STK_COMPONENT(WallUI)

 public:
  static void Reflect(TypeBuilder<WallUI>& t);

  CurrencyType currencyType = CurrencyType::Wood;
  HealthUI* healthUI = nullptr;
  Button* button = nullptr;
  Text* costText = nullptr;
  float costPerHp = 1;

  stk::Currency* Currency() const;
  Wall* CurrentWall() const { return _currentWall; }
  void SetCurrentWall(Wall* wall) { _currentWall = wall; }

  // ILevelPanel / IWallPanel / IWallHealthView
  void Init() override;
  bool IsOpen() const override;
  void Show(IWall* wall) override;
  IWall* ShownWall() const override;
  void SetHealth(float current, float max) override;

  void Show(Wall* wall);
  void UpdateCost();
  void ClickAddHealth();
  void Hide();
  void WallClose(Wall* wall);

 private:
  // What a full repair needs; never below zero, even for a section stored above its maximum.
  float Missing() const;
  // The price of a full repair, as it is charged (a fraction when the section's maximum is).
  float Cost() const { return Missing() * costPerHp; }

  Wall* _currentWall = nullptr;
};

}  // namespace stk
