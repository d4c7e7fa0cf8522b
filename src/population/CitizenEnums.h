/*
 * Gives the citizen's animation, idle, movement and carried-object values their names in text and
 * data. Three of the enums leave this to STK_ENUM, with names listed in the order of values from
 * 0. CarryObject starts at -1, so it has its own name table, and CarryObjectName and the Codec
 * share the shift by one between value and table index.
 */
#pragma once
// The citizen's animation kinds and the objects it can hold. The integer values are those
// the animation controllers use.
#include <array>
#include <string_view>

#include "platform/reflect/Codec.h"

namespace stk {

enum class CitizenAnimState { Idle = 0, Move = 1, Attack = 2 };
STK_ENUM(CitizenAnimState, "Idle", "Move", "Attack")

enum class CitizenIdleType {
  Happy = 0,
  Sad = 1,
  Sit = 2,
  Eat = 3,
  Scrap_Loot = 4,
  Malle_Train = 5,
  Range_Train = 6,
  Work_Wood = 7,
  Work = 8,
  Sleep = 9,
};
STK_ENUM(CitizenIdleType, "Happy", "Sad", "Sit", "Eat", "Scrap_Loot", "Malle_Train", "Range_Train",
         "Work_Wood", "Work", "Sleep")

enum class CitizenMoveType { Walk = 0, Run = 1, Carry = 2, Hunter = 3, Sick = 4 };
STK_ENUM(CitizenMoveType, "Walk", "Run", "Carry", "Hunter", "Sick")

// None is -1, so the names are kept beside the enum rather than indexed by value.
enum class CarryObject {
  None = -1,
  Hammer = 0,
  Wood = 1,
  Meat = 2,
  Spear = 3,
  Food = 4,
  Revolver = 5
};

inline constexpr std::array<std::string_view, 7> kCarryObjectNames = {
    "None", "Hammer", "Wood", "Meat", "Spear", "Food", "Revolver"};

// None (-1) reads entry 0 and Revolver (5) entry 6. A value cast from outside the enum gives "?"
// instead of reading past the table.
inline std::string_view CarryObjectName(CarryObject c) {
  int i = static_cast<int>(c) + 1;
  return i >= 0 && i < static_cast<int>(kCarryObjectNames.size()) ? kCarryObjectNames[i] : "?";
}

template <>
struct Codec<CarryObject> : PlainCopy<CarryObject> {
  // Takes a name, matched exactly and with its case, or an integer from -1 to 5. Anything else is
  // reported through ctx and leaves v as it was.
  static void Read(const json& j, CarryObject& v, ReadContext& ctx) {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      for (std::size_t i = 0; i < kCarryObjectNames.size(); ++i) {
        if (kCarryObjectNames[i] == s) {
          // Undoes the shift: "Spear" is entry 4 and becomes 3.
          v = static_cast<CarryObject>(static_cast<int>(i) - 1);
          return;
        }
      }
      ctx.Error("\"" + s + "\" is not one of " + List());
    } else if (j.is_number_integer() && j.get<long long>() >= -1 && j.get<long long>() <= 5) {
      v = static_cast<CarryObject>(j.get<int>());
    } else {
      ctx.Error("expected one of " + List() + ", found " + Describe(j));
    }
  }
  static json Write(const CarryObject& v, WriteContext&) { return std::string(CarryObjectName(v)); }

 private:
  static std::string List() {
    std::string list;
    for (auto n : kCarryObjectNames) list += (list.empty() ? "" : ", ") + std::string(n);
    return list;
  }
};

}  // namespace stk
