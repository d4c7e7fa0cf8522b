#pragma once
// The "back" action: Escape on the desktop, the back key on a phone. Whatever is on top
// (an open panel, a prompt) adds a handler while it is shown; the newest handler that takes
// the action wins, so back closes the topmost thing first.
#include <cstdint>
#include <functional>

namespace stk {

class UiActions {
 public:
  using BackHandler = std::function<bool()>;  // true: the action was taken
  using HandlerId = std::uint32_t;

  static HandlerId AddBack(BackHandler handler);
  static void RemoveBack(HandlerId id);
  // Offers the action to the handlers, newest first; false when none took it.
  static bool Back();
  static void Clear();
};

}  // namespace stk
