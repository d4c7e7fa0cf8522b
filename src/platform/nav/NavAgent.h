#pragma once
// A walker on the navigation mesh: give it a destination and the crowd moves its object
// there each frame, around walls, obstacles and other agents. A disabled agent (or one on
// an inactive object) leaves the crowd and stays where it is.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/nav/NavPath.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

struct NavCrowdAgent;
class NavWorld;

class NavAgent : public Component {
  STK_COMPONENT(NavAgent)
 public:
  static void Reflect(TypeBuilder<NavAgent>& t) {
    t.Field("speed", &NavAgent::speed)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height)
        .Field("avoidancePriority", &NavAgent::avoidancePriority)
        .Field("updateRotation", &NavAgent::updateRotation)
        .Field("isStopped", &NavAgent::isStopped)
        .Method("ResetPath", &NavAgent::ResetPath);
  }

  // Settings, read by the crowd every frame: change them at any time.
  float speed = 3.5f;           // m/s
  float angularSpeed = 120.0f;  // degrees/s the object turns towards its heading
  float acceleration = 8.0f;    // m/s^2
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  int avoidancePriority = 50;  // 0..99, lower is more important
  bool updateRotation = true;
  bool isStopped = false;  // holds its place; the path is kept

  // Starts a move; the path is ready by the next crowd step (PathPending until then).
  // False when the agent is not active or not on a navigation mesh.
  bool SetDestination(const glm::vec3& target);
  glm::vec3 Destination() const { return destination_; }
  // True from SetDestination until the path is known.
  bool PathPending() const;
  bool HasPath() const;
  // The path ends short of the destination (it cannot be reached).
  bool PathPartial() const;
  // Along the path to its end; infinity while the path is pending, 0 with no path.
  float RemainingDistance() const;
  glm::vec3 Velocity() const;
  // Where the current path ends (the destination, or the nearest point that can be reached).
  glm::vec3 PathEnd() const;
  void ResetPath();
  // Moves the agent at once to the nearest mesh point of pos; drops the path.
  bool Warp(const glm::vec3& pos);
  // The path from here to target, without moving.
  bool CalculatePath(const glm::vec3& target, NavPath& path) const;
  bool IsOnNavMesh() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- crowd bookkeeping (NavWorld) ----
  void BeforeCrowdStep();
  // Takes over a position other code gave the object since the last crowd step.
  void FollowTransform();
  void AfterCrowdStep(float dt);
  void AfterMeshChange();
  // The world is going away first (engine teardown): forget it.
  void DetachFromWorld() {
    world_ = nullptr;
    crowdId_ = -1;
  }

 private:
  NavCrowdAgent* CrowdAgent() const;
  void Join();
  void Leave();
  void TurnTowards(const glm::vec3& velocity, float dt);

  NavWorld* world_ = nullptr;  // while in the crowd; the world outlives every agent in it
  int crowdId_ = -1;
  glm::vec3 destination_{0};
  glm::vec3 written_{0};  // position last written to the transform
  // The last turn's headings (TurnTowards) and what they came from.
  bool turnKnown_ = false;
  glm::quat turnRotation_{1, 0, 0, 0};
  glm::vec3 turnVelocity_{0};
  float turnCurrent_ = 0;
  float turnWanted_ = 0;
};

}  // namespace stk
