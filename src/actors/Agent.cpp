/*
 * Turns a navigation destination into a routine that can be waited on: MoveTo sets the target and
 * starts C_MoveLogic, which polls the agent once a frame until it is within stopping distance,
 * then calls Stop.
 */
#include "actors/Agent.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/media/Animator.h"
#include "platform/nav/NavAgent.h"

namespace stk {

STK_REGISTER_COMPONENT(Agent)

int Agent::StateParam() {
  static const int param = Animator::StringToHash("State");
  return param;
}

int Agent::DieParam() {
  static const int param = Animator::StringToHash("Die");
  return param;
}

void Agent::Awake() {
  _navAgent = Object()->GetComponent<NavAgent>();
  if (!_navAgent) Log::Error(Object()->Name() + " has no navigation agent [!!!]", this);
}

RoutineHandle Agent::MoveTo(const glm::vec3& pos) {
  // An earlier move is stopped first, so its routine does not go on polling against the new
  // destination.
  if (_moveCor.IsRunning()) Stop();
  if (!_navAgent) return {};
  _navAgent->SetDestination(pos);
  _moveCor = StartRoutine(C_MoveLogic());
  return _moveCor;
}

void Agent::Stop() {
  if (_navAgent) _navAgent->ResetPath();
  _moveCor.Stop();
}

Routine Agent::C_MoveLogic() {
  while (_navAgent->PathPending()) co_await NextFrame();
  while (_navAgent->RemainingDistance() > _navAgent->stoppingDistance) co_await NextFrame();
  Stop();
  _moveCor = {};
}

}  // namespace stk
