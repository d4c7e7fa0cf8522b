#pragma once
// The JSON snapshot of the game written by --dump-state. Each subsystem adds its own
// section at start-up; keys are stable because tests and tools read them.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace stk {

class StateDump {
 public:
  using Section = std::function<nlohmann::ordered_json()>;
  // A later registration under the same name replaces the earlier one.
  static void AddSection(const std::string& name, Section section);
  static void RemoveSection(const std::string& name);
  static nlohmann::ordered_json Build();
  static void Clear();
};

// Debug commands reachable from scenario scripts ("cheat add-currencies 100"). The cheat
// panel registers its commands when it exists.
class Cheats {
 public:
  // Returns an error text, empty on success.
  using Handler = std::function<std::string(const std::vector<std::string>& args)>;
  static void Register(const std::string& name, Handler handler);
  static void Unregister(const std::string& name);
  static bool Has(const std::string& name);
  static std::string Run(const std::string& name, const std::vector<std::string>& args);
  static void Clear();
};

}  // namespace stk
