#pragma once
// One currency: its display texts and colours, and its balance, a persistent float keyed by
// the currency's name.
#include <string>

#include "core/SField.h"
#include "platform/core/Color.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/SpriteCodec.h"

namespace stk {

struct Currency {
  Color enoughColor{1, 1, 1, 1};
  Color notEnoughColor{1, 0, 0, 1};
  std::string Name = "Currency";
  stk::Sprite Sprite = kNoSprite;
  std::string Format = "{0} <sprite=0>";
  std::string FormatWithCurrent = "<color=#{0}>{1}</color>";
  SField<float> Data{0.0f};

  static constexpr const char* kNotEnough = "NOT ENOUGH\n";

  static void Reflect(RecordBuilder<Currency>& r) {
    r.Field("enoughColor", &Currency::enoughColor)
        .Field("notEnoughColor", &Currency::notEnoughColor)
        .Field("Name", &Currency::Name)
        .Field("Sprite", &Currency::Sprite)
        .Field("Format", &Currency::Format)
        .Field("FormatWithCurrent", &Currency::FormatWithCurrent);
  }

  float Value() const { return Data.Value(); }
  void SetValue(float value) { Data.SetValue(value); }

  // The largest balance the counters show in plain digits; a stored balance beyond it, or
  // below zero, is an edited save and is kept to the range.
  static constexpr float kMaxBalance = 1e15f;

  void Init() {
    Data.Init(Name);
    Data.KeepWithin(0.0f, kMaxBalance);
  }
  // When short and allert is set, warns the player: haptic warning and the alert box.
  bool CheckEnough(int price, bool allert);
  std::string GetString(float value) const;
  // Balance/price coloured by whether the price can be paid.
  std::string GetPriceString(float price) const;
  void Add(int addValue) { SetValue(Value() + static_cast<float>(addValue)); }

  // "RRGGBB", uppercase, alpha left out.
  static std::string HexRgb(const Color& c);
};

}  // namespace stk
