#pragma once
// Relay for animation events: a clip calls DoEvent with an index, the scene binds what
// each event does.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class AnimatorProvider : public Component {
  STK_COMPONENT(AnimatorProvider)

 public:
  static void Reflect(TypeBuilder<AnimatorProvider>& t) {
    t.Field("Events", &AnimatorProvider::Events).Method("DoEvent", &AnimatorProvider::DoEvent);
  }

  std::vector<Event<>> Events;

  // An index outside the list is a scene fault: reported, nothing fired.
  void DoEvent(int i);
};

}  // namespace stk
