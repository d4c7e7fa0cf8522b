/*
 * Hands pending input over in one move and tells whether any waits.
 */
#include "platform/input/InputQueue.h"

#include <utility>

namespace stk {

InputBatch InputQueue::Drain() {
  InputBatch out = std::move(pending_);
  // A move only copies the bool, so quitRequested would stay set without this.
  pending_ = InputBatch{};
  return out;
}

bool InputQueue::Empty() const {
  return pending_.pointers.empty() && pending_.keys.empty() && !pending_.quitRequested;
}

}  // namespace stk
