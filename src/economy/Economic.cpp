/*
 * Holds the table of currencies: Init loads their balances and adds them to the state dump, and
 * the index operator hands out pointers into the table.
 */
#include "economy/Economic.h"

#include "core/MainScript.h"
#include "platform/core/Log.h"
#include "platform/core/StateDump.h"

namespace stk {

Economic::~Economic() { StateDump::RemoveSection("currencies"); }

Economic* Economic::Of(const MainScript* main) {
  return main ? dynamic_cast<Economic*>(main->Economic) : nullptr;
}

void Economic::Init() {
  for (Currency& c : Currencies) c.Init();
  // The callback captures this object, which is why the destructor removes the section.
  StateDump::AddSection("currencies", [this] {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const Currency& c : Currencies) j[c.Name] = c.Value();
    return j;
  });
}

Currency* Economic::operator[](int id) {
  STK_GUARD_RETURN(id < 0 || id >= static_cast<int>(Currencies.size()), nullptr,
                   "No currency with id " + std::to_string(id) + " (the table has " +
                       std::to_string(Currencies.size()) + ") [!!!]",
                   this);
  // The pointer leads into the table itself, so changes reach the real balance; an id outside the
  // table gives null, which callers must check.
  return &Currencies[static_cast<std::size_t>(id)];
}

STK_REGISTER_COMPONENT(Economic)

}  // namespace stk
