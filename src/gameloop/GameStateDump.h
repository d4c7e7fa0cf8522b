#pragma once
// The level's sections of the state dump: "level", "day" and "buildings".
#include <nlohmann/json.hpp>

namespace stk {

class GameStateDump {
 public:
  static void Register();
  static void Unregister();

  static nlohmann::ordered_json Level();
  static nlohmann::ordered_json Day();
  static nlohmann::ordered_json Buildings();
};

}  // namespace stk
