#pragma once
// One named part of the day: how long it lasts, the objects that exist only then, and the
// event raised when it begins (level data binds the light, meals and sleep to it).
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class SceneObject;

struct GameDayTime {
  std::string Name;
  int Duration = 60;
  std::vector<SceneObject*> Objects;
  Event<> OnBegin;

  static void Reflect(RecordBuilder<GameDayTime>& r) {
    r.Field("Name", &GameDayTime::Name)
        .Field("Duration", &GameDayTime::Duration)
        .Field("Objects", &GameDayTime::Objects)
        .Field("OnBegin", &GameDayTime::OnBegin);
  }
};

}  // namespace stk
