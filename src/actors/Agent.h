#pragma once
// A thin mover beside the engine's navigation agent: it sets a destination and runs a small
// routine that ends when the agent has arrived. Citizens and zombies share it.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class NavAgent;

class Agent : public Component {
  STK_COMPONENT(Agent)

 public:
  static void Reflect(TypeBuilder<Agent>&) {}

  // Animation parameters shared by everything that walks: the state and the death trigger.
  static int StateParam();
  static int DieParam();

  void Awake() override;

  NavAgent* GetNavAgent() const { return _navAgent; }
  bool IsMoving() const { return _moveCor.IsRunning(); }

  // Wait on the returned handle to know when the agent has arrived.
  RoutineHandle MoveTo(const glm::vec3& pos);
  void Stop();
  Routine C_MoveLogic();

 private:
  NavAgent* _navAgent = nullptr;
  RoutineHandle _moveCor;
};

}  // namespace stk
