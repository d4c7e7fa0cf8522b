/*
 * Ties an object's transform to an agent in the navigation crowd. Enabling joins the crowd and
 * disabling or destruction leaves it; in between, BeforeCrowdStep hands the public fields and any
 * outside movement to the crowd, and AfterCrowdStep writes the resulting position and heading
 * back. The last position exchanged is held in written_, which is how a move made by other code is
 * told from the agent's own. Most queries read the crowd agent and fall back to a neutral answer
 * when there is none.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavWorld.h"

namespace stk {

STK_REGISTER_COMPONENT(NavAgent)

namespace {
constexpr float kMovedEpsilon = 1e-4f;   // transform moved by other code beyond this
constexpr float kTurnMinSpeed = 0.1f;    // slower than this the heading is noise
constexpr float kFacingEpsilon = 1e-4f;  // radians; this close counts as facing the heading

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }
}  // namespace

void NavAgent::OnEnable() { Join(); }
void NavAgent::OnDisable() { Leave(); }
void NavAgent::OnDestroy() { Leave(); }

void NavAgent::Join() {
  // A crowdId_ below zero means not joined, so a repeated Join or Leave does nothing.
  if (crowdId_ >= 0) return;
  world_ = &NavWorld::Get();
  NavAgentParams p;
  p.radius = radius;
  p.height = height;
  crowdId_ = world_->Crowd().AddAgent(p, GetTransform().Position());
  world_->AddAgent(this);
  written_ = GetTransform().Position();
  // If the crowd placed the agent on the mesh, the object moves to that place at once.
  AfterMeshChange();
}

void NavAgent::Leave() {
  if (crowdId_ < 0) return;
  world_->Crowd().RemoveAgent(crowdId_);
  world_->RemoveAgent(this);
  world_ = nullptr;
  crowdId_ = -1;
}

NavCrowdAgent* NavAgent::CrowdAgent() const {
  return world_ ? world_->Crowd().Agent(crowdId_) : nullptr;
}

bool NavAgent::SetDestination(const glm::vec3& target) {
  // Stored before the checks, so it holds the requested target even when the call returns false.
  destination_ = target;
  NavCrowdAgent* ag = CrowdAgent();
  if (!ag) {
    Log::Error("NavAgent.SetDestination: the agent is not active", this);
    return false;
  }
  if (!world_->Crowd().RequestMove(crowdId_, target)) {
    Log::Error("NavAgent.SetDestination: the agent is not on a navigation mesh", this);
    return false;
  }
  return true;
}

bool NavAgent::PathPending() const {
  const NavCrowdAgent* ag = CrowdAgent();
  return ag && ag->pending;
}

bool NavAgent::HasPath() const {
  const NavCrowdAgent* ag = CrowdAgent();
  return ag && ag->hasTarget;
}

bool NavAgent::PathPartial() const {
  const NavCrowdAgent* ag = CrowdAgent();
  return ag && ag->hasTarget && ag->partial;
}

float NavAgent::RemainingDistance() const {
  const NavCrowdAgent* ag = CrowdAgent();
  if (!ag) return 0;
  // Infinity while the path is being worked out keeps a test for a small remaining distance from
  // reporting arrival too early.
  if (ag->pending) return std::numeric_limits<float>::infinity();
  return ag->hasTarget ? ag->remaining : 0;
}

glm::vec3 NavAgent::Velocity() const {
  const NavCrowdAgent* ag = CrowdAgent();
  return ag ? ToVec(ag->vel) : glm::vec3(0);
}

glm::vec3 NavAgent::PathEnd() const {
  const NavCrowdAgent* ag = CrowdAgent();
  // Without a target the agent's own position serves as the end.
  return ag && ag->hasTarget ? ToVec(ag->target) : GetTransform().Position();
}

void NavAgent::ResetPath() {
  if (NavCrowdAgent* ag = CrowdAgent()) {
    (void)ag;
    world_->Crowd().ResetMove(crowdId_);
  }
}

bool NavAgent::Warp(const glm::vec3& pos) {
  NavCrowdAgent* ag = CrowdAgent();
  if (!ag) {
    // Not walking: the object still goes there, and the agent starts there when enabled.
    GetTransform().SetPosition(pos);
    return false;
  }
  if (!world_->Crowd().Warp(crowdId_, pos)) return false;
  // Takes the position the crowd settled on, which may differ from pos, and records it so that
  // FollowTransform does not mistake the warp for an outside move.
  written_ = ToVec(ag->pos);
  GetTransform().SetPosition(written_);
  return true;
}

bool NavAgent::CalculatePath(const glm::vec3& target, NavPath& path) const {
  path.Clear();
  // Uses Find and not the joined world_, so a path can be calculated while the agent is disabled;
  // without a world the result is false and the path stays cleared.
  NavWorld* world = NavWorld::Find();
  return world && world->FindPath(GetTransform().Position(), target, path);
}

bool NavAgent::IsOnNavMesh() const {
  const NavCrowdAgent* ag = CrowdAgent();
  return ag && ag->onMesh;
}

void NavAgent::BeforeCrowdStep() {
  NavCrowdAgent* ag = CrowdAgent();
  if (!ag) return;
  NavAgentParams& p = ag->params;
  // The fields are copied before each crowd step, so a change made during play takes effect at the
  // next one. The limits apply to the copy and leave the public fields as they were set.
  p.radius = std::max(radius, 0.01f);
  p.height = std::max(height, 0.01f);
  p.speed = std::max(speed, 0.0f);
  p.acceleration = std::max(acceleration, 0.0f);
  p.stoppingDistance = std::max(stoppingDistance, 0.0f);
  p.priority = std::clamp(avoidancePriority, 0, 99);
  p.stopped = isStopped;
  FollowTransform();
}

void NavAgent::FollowTransform() {
  if (!CrowdAgent()) return;
  // Other code moved the object: the agent goes on from there.
  glm::vec3 now = GetTransform().Position();
  glm::vec3 d = now - written_;
  // Compares squared lengths, which avoids a root; differences up to the epsilon are ignored and
  // do not cause a teleport.
  if (glm::dot(d, d) > kMovedEpsilon * kMovedEpsilon) {
    world_->Crowd().Teleport(crowdId_, now);
    written_ = now;
  }
}

void NavAgent::AfterCrowdStep(float dt) {
  NavCrowdAgent* ag = CrowdAgent();
  // Off the mesh the transform is left alone.
  if (!ag || !ag->onMesh) return;
  glm::vec3 pos = ToVec(ag->pos);
  // Skips the write for an agent that stands still.
  if (pos != written_) {
    GetTransform().SetPosition(pos);
    written_ = pos;
  }
  if (updateRotation) TurnTowards(ToVec(ag->vel), dt);
}

void NavAgent::AfterMeshChange() {
  NavCrowdAgent* ag = CrowdAgent();
  if (!ag || !ag->onMesh) return;
  // The mesh may have put the agent elsewhere; recording the new place first keeps the next
  // FollowTransform from teleporting it.
  written_ = ToVec(ag->pos);
  GetTransform().SetPosition(written_);
}

void NavAgent::TurnTowards(const glm::vec3& velocity, float dt) {
  if (angularSpeed <= 0 || dt <= 0) return;
  // Only the horizontal speed counts, so a nearly still agent keeps its heading.
  if (velocity.x * velocity.x + velocity.z * velocity.z < kTurnMinSpeed * kTurnMinSpeed) return;
  Transform& t = GetTransform();
  // The two headings are kept with what they were worked out from, bit for bit: a walker
  // that did not turn since (it walks straight on) has the same heading, and one whose
  // velocity is the same wants the same.
  const glm::quat& rotation = t.Rotation();
  if (!turnKnown_ || std::memcmp(&rotation, &turnRotation_, sizeof rotation) != 0) {
    glm::vec3 f = t.Forward();
    // Heading is measured from +Z towards +X: forward (0, 0, 1) gives 0 and (1, 0, 0) gives a
    // quarter turn.
    turnCurrent_ = std::atan2(f.x, f.z);
    turnRotation_ = rotation;
  }
  if (!turnKnown_ || std::memcmp(&velocity.x, &turnVelocity_.x, sizeof(float)) != 0 ||
      std::memcmp(&velocity.z, &turnVelocity_.z, sizeof(float)) != 0) {
    turnWanted_ = std::atan2(velocity.x, velocity.z);
    turnVelocity_ = velocity;
  }
  turnKnown_ = true;
  const float current = turnCurrent_;
  const float wanted = turnWanted_;
  // Wraps the difference into half a turn either way, so the agent takes the shorter side: from
  // 170 to -170 degrees the raw -340 becomes +20.
  float delta = std::remainder(wanted - current, 2.0f * glm::pi<float>());
  if (std::fabs(delta) < kFacingEpsilon) return;  // walking straight on: nothing to write
  float maxStep = glm::radians(angularSpeed) * dt;
  // Limits the turn to this step's share: 120 degrees per second over 0.05 seconds allows 6
  // degrees.
  float turn = std::clamp(delta, -maxStep, maxStep);
  // Builds the rotation from the heading alone, so any pitch or roll is dropped. The changed
  // rotation makes the next call work out the current heading afresh.
  t.SetRotation(glm::angleAxis(current + turn, glm::vec3(0, 1, 0)));
}

}  // namespace stk
