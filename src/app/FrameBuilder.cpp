#include "app/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/media/Animator.h"
#include "platform/media/Light.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Shape.h"
#include "platform/ui/UiExtraction.h"

namespace stk {

namespace {

constexpr float kTwoPi = 6.2831853f;

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void FrameBuilder::CollectShapes(std::vector<MeshInstance>& out) {
  const std::vector<Shape*>& shapes = Shape::Drawn();
  out.reserve(out.size() + shapes.size());
  for (const Shape* shape : shapes) {
    out.push_back(shape->ToMeshInstance());
    // The parts of a citizen or a zombie are the direct children of its animated object.
    SceneObject* body = shape->Object()->Parent();
    if (!body) continue;
    if (const Animator* animator = body->GetComponent<Animator>()) {
      out.back().model = PoseOf(*animator, shape->Object()->Name(),
                                body->GetTransform().LocalToWorld(), out.back().model);
    }
  }
}

namespace {

// A figure's parts by what they do in a pose: the body moves all of them; legs and arms
// swing on their own; the right arm and whatever the figure holds (any other shaped part
// that is neither the body, the head nor its dress) strike together.
enum class Limb { Body, Leg, Arm, Held };

Limb LimbOf(const std::string& part) {
  if (StartsWith(part, "ArtLeg")) return Limb::Leg;
  if (StartsWith(part, "ArtArm")) return Limb::Arm;
  if (StartsWith(part, "Art") || StartsWith(part, "Skin") || StartsWith(part, "Head"))
    return Limb::Body;
  return Limb::Held;
}

glm::mat4 PoseByClip(const ClipPose& p, float normalized, const std::string& part) {
  const float phase = normalized * kTwoPi * p.cycles;
  const Limb limb = LimbOf(part);
  const float side = part.ends_with('L') ? 1.0f : -1.0f;  // held things are in the right hand
  const bool right = limb == Limb::Held || (limb == Limb::Arm && side < 0);
  glm::mat4 pose =
      glm::translate(glm::mat4(1.0f), {0, p.bob * std::abs(std::sin(phase)) - p.drop, 0});
  pose = glm::rotate(pose, p.lean + p.lie, {1, 0, 0});  // about the feet
  if (p.sway != 0) pose = glm::rotate(pose, p.sway * std::sin(phase * 0.5f), {0, 0, 1});
  glm::vec3 at(0);
  if (limb == Limb::Leg) at = p.legs + glm::vec3(0, 0, p.stride * side * std::sin(phase));
  if (limb == Limb::Arm || limb == Limb::Held) {
    at = p.arms + glm::vec3(0, 0, -p.swing * side * std::sin(phase));
  }
  if (limb == Limb::Held) at += p.hold;
  if (right && p.chop != 0) {
    const float lift = 0.5f + 0.5f * std::sin(phase);  // up, then down on the work
    at += glm::vec3(0, p.chop * lift, 0.4f * p.chop * (1.0f - lift));
  }
  return glm::translate(pose, at);
}

}  // namespace

// A clip with a pose moves the figure by it. Clips without one are moved by their state's
// name: a bobbing walk with swinging legs and arms, a lunge with the arms thrust forward, a
// fall backwards.
glm::mat4 FrameBuilder::PoseOf(const Animator& animator, const std::string& part,
                               const glm::mat4& body, const glm::mat4& model) {
  const std::string& state = animator.CurrentStateName();
  const float t = animator.StateTime();
  glm::mat4 pose(1.0f);
  const bool leg = StartsWith(part, "ArtLeg"), arm = StartsWith(part, "ArtArm");
  const float side = part.ends_with('L') ? 1.0f : -1.0f;
  if (const AnimationClip* clip = animator.CurrentClip(); clip && clip->pose.Poses()) {
    pose = PoseByClip(clip->pose, animator.NormalizedTime(), part);
  } else if (state == "Move") {
    const float phase = t * kTwoPi * 1.6f;
    pose = glm::translate(pose, {0, 0.07f * std::abs(std::sin(phase)), 0});
    if (leg) pose = glm::translate(pose, {0, 0, 0.2f * side * std::sin(phase)});
    if (arm) pose = glm::translate(pose, {0, 0, -0.14f * side * std::sin(phase)});
  } else if (StartsWith(state, "Attack")) {
    const float lunge = std::max(0.0f, std::sin(t * kTwoPi * 1.5f));
    pose = glm::rotate(pose, 0.18f * lunge, {1, 0, 0});  // lean in, about the feet
    if (arm) pose = glm::translate(pose, {0, 0.1f * lunge, 0.35f * lunge});
  } else if (state == "Die") {
    const float fall = std::clamp(t / 0.5f, 0.0f, 1.0f);
    pose = glm::rotate(pose, -1.45f * fall * fall, {1, 0, 0});
  } else {
    return model;
  }
  return body * pose * glm::inverse(body) * model;
}

// Each particle is a small tilted cube that shrinks and fades over its life, so a burst
// reads as a puff of dust or a spray of sparks and is gone in a moment.
void FrameBuilder::CollectParticles(std::vector<MeshInstance>& out) {
  const glm::mat4 tilt =
      glm::rotate(glm::rotate(glm::mat4(1), 0.7854f, {0, 1, 0}), 0.6155f, {1, 0, 0});
  for (const ParticleEffect* effect : ParticleEffect::Listed()) {
    const Color& c = effect->color;
    for (const Particle& p : effect->Particles()) {
      const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
      const float size = p.size * (1.0f - 0.6f * life);
      if (!(size > 0)) continue;
      MeshInstance m;
      m.kind = ShapeKind::Box;
      m.model = glm::scale(glm::translate(glm::mat4(1), p.position) * tilt, glm::vec3(size));
      m.colour = {c.r, c.g, c.b, c.a * (1.0f - life * life)};
      out.push_back(m);
    }
  }
}

// The day cycle fades the sun; the sky and the shadows go with it, a little blue, so that a
// night town reads as night and not as a dull day.
void FrameBuilder::DimForNight(RenderFrame& frame) {
  const float daylight = std::clamp(frame.light.intensity, 0.0f, 1.0f);
  const glm::vec3 moonlit(0.75f, 0.85f, 1.15f);
  const glm::vec3 tint = glm::mix(moonlit, glm::vec3(1.0f), daylight);
  frame.light.ambient *= (0.4f + 0.6f * daylight) * tint;
  const glm::vec3 sky = glm::vec3(frame.clearColour) * (0.3f + 0.7f * daylight) * tint;
  frame.clearColour = {glm::min(sky, glm::vec3(1.0f)), frame.clearColour.a};
}

RenderFrame FrameBuilder::Build(glm::ivec2 viewport) {
  RenderFrame frame;
  frame.viewportSize = viewport;
  if (Camera* camera = Camera::Main()) {
    frame.camera = camera->ToRenderCamera();
    const Color& c = camera->clearColor;
    frame.clearColour = {c.r, c.g, c.b, c.a};
  }
  if (Light* light = Light::Main()) {
    frame.light = light->ToRenderLight();
    DimForNight(frame);
  }
  CollectShapes(frame.meshes);
  CollectParticles(frame.meshes);
  UiExtraction::CollectBillboards(frame.billboards);
  UiExtraction::Collect(frame.ui);
  return frame;
}

}  // namespace stk
