/*
 * Fires the scene-bound event at the index an animation clip passes; a bad index stops at the
 * guard.
 */
#include "ui/world/AnimatorProvider.h"

#include "platform/core/Log.h"

namespace stk {

void AnimatorProvider::DoEvent(int i) {
  STK_GUARD(i < 0 || i >= static_cast<int>(Events.size()),
            "AnimatorProvider: no event " + std::to_string(i) + " [!!!]", this);
  Events[static_cast<std::size_t>(i)].Invoke();
}

STK_REGISTER_COMPONENT(AnimatorProvider)

}  // namespace stk
