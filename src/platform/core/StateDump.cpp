/*
 * Holds two process-wide registries keyed by name: callbacks that each contribute one JSON value
 * to a state dump, and text commands with arguments. Callbacks run only when Build or Run is
 * called, so whatever they capture must live until they are removed.
 */
#include "platform/core/StateDump.h"

#include <map>
#include <vector>

namespace stk {
namespace {
std::vector<std::pair<std::string, StateDump::Section>>& Sections() {
  // Created on first use, so registration also works during static initialization.
  static std::vector<std::pair<std::string, StateDump::Section>> s;
  return s;
}
std::map<std::string, Cheats::Handler>& Handlers() {
  static std::map<std::string, Cheats::Handler> h;
  return h;
}
}  // namespace

void StateDump::AddSection(const std::string& name, Section section) {
  for (auto& [n, s] : Sections()) {
    if (n == name) {
      // Replacing a section keeps its place, and thus the key order of the dump.
      s = std::move(section);
      return;
    }
  }
  Sections().emplace_back(name, std::move(section));
}

void StateDump::RemoveSection(const std::string& name) {
  std::erase_if(Sections(), [&](auto& p) { return p.first == name; });
}

nlohmann::ordered_json StateDump::Build() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // A section registered with an empty callback appears as null.
  for (auto& [name, section] : Sections()) out[name] = section ? section() : nullptr;
  return out;
}

void StateDump::Clear() { Sections().clear(); }

void Cheats::Register(const std::string& name, Handler handler) {
  Handlers()[name] = std::move(handler);
}
void Cheats::Unregister(const std::string& name) { Handlers().erase(name); }
bool Cheats::Has(const std::string& name) { return Handlers().count(name) > 0; }
std::string Cheats::Run(const std::string& name, const std::vector<std::string>& args) {
  auto it = Handlers().find(name);
  if (it == Handlers().end()) return "no cheat named " + name + " (the cheat panel is not loaded)";
  return it->second(args);
}
void Cheats::Clear() { Handlers().clear(); }

}  // namespace stk
