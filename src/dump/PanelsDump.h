#pragma once
// The "panels" section of the state dump: which level panels are open, what they show, and
// whether the building panel's buttons can be pressed, by their object names; the overview's
// lines, the alerts on broken walls and the sounds the panels played.
#include <nlohmann/json.hpp>

namespace stk {

class BuildingUI;

class PanelsDump {
 public:
  static void Register(BuildingUI* panel);
  static void Unregister(BuildingUI* panel);
  static nlohmann::ordered_json Build();
};

}  // namespace stk
