#pragma once
// One worker slot on the building panel: filled or empty.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class AgentIconUI : public Component {
  STK_COMPONENT(AgentIconUI)

 public:
  static void Reflect(TypeBuilder<AgentIconUI>& t) {
    t.Field("on", &AgentIconUI::on).Field("off", &AgentIconUI::off);
  }

  SceneObject* on = nullptr;
  SceneObject* off = nullptr;

  void SetStatus(bool isOn);
  bool IsOn() const { return _isOn; }

 private:
  bool _isOn = false;
};

}  // namespace stk
