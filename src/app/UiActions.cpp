/*
 * Keeps the back handlers in one process-wide list in the order they were added, and offers the
 * action from its end.
 */
#include "app/UiActions.h"

#include <utility>
#include <vector>

namespace stk {
namespace {
struct Entry {
  UiActions::HandlerId id;
  UiActions::BackHandler handler;
};
std::vector<Entry>& Handlers() {
  static std::vector<Entry> handlers;
  return handlers;
}
UiActions::HandlerId& LastId() {
  static UiActions::HandlerId id = 0;
  return id;
}
}  // namespace

UiActions::HandlerId UiActions::AddBack(BackHandler handler) {
  // Clear leaves the counter alone, so an id from before it does not match a handler added soon
  // after.
  Handlers().push_back({++LastId(), std::move(handler)});
  return LastId();
}

void UiActions::RemoveBack(HandlerId id) {
  std::erase_if(Handlers(), [id](const Entry& e) { return e.id == id; });
}

bool UiActions::Back() {
  // A copy: a handler usually removes itself when its panel closes.
  std::vector<Entry> handlers = Handlers();
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
    // An empty function is passed over, since calling one would throw.
    if (it->handler && it->handler()) return true;
  }
  return false;
}

void UiActions::Clear() { Handlers().clear(); }

}  // namespace stk
