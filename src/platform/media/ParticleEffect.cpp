/*
 * Emits particles from the object's position and moves them until they expire. Play restarts
 * emission with a burst and wakes the updates; each Update then runs Simulate, which ages and
 * moves the live particles before it emits new ones, and rests once emission is over and nothing
 * is left alive. Random values come from a generator that each effect holds and seeds on first
 * use.
 */
#include "platform/media/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace stk {

STK_REGISTER_COMPONENT(ParticleEffect)

// The entry also leaves on destruction: an engine reset frees components without disabling them.
void ParticleEffect::OnEnable() {
  listed_.Join(this);
  if (playOnAwake) PlaySelf();
}

void ParticleEffect::Play() { Play(true); }

void ParticleEffect::Play(bool withChildren) {
  if (!withChildren) {
    PlaySelf();
    return;
  }
  for (ParticleEffect* e : Object()->GetComponentsInChildren<ParticleEffect>()) e->PlaySelf();
}

void ParticleEffect::PlaySelf() {
  // The particles of an earlier play are kept, so a restart adds its burst to those still flying.
  if (!Object() || !Object()->ActiveInHierarchy()) return;
  emitting_ = true;
  elapsed_ = 0;
  pendingEmission_ = 0;
  Emit(burstCount);
  WakeUpdates();
}

void ParticleEffect::Stop() { emitting_ = false; }

void ParticleEffect::Clear() { particles_.clear(); }

void ParticleEffect::OnDisable() {
  Stop();
  Clear();
  listed_.Leave();
}

void ParticleEffect::Update() {
  // Done and empty: nothing to move until it plays again.
  if (!emitting_ && particles_.empty()) {
    RestUpdates();
    return;
  }
  Simulate(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleEffect::Simulate(float dt) {
  // Written as a negation so that a NaN step is rejected too.
  if (!(dt > 0)) return;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one is handled next.
      particles_[i] = particles_.back();  // order does not matter to the renderer
      particles_.pop_back();
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!emitting_) return;
  elapsed_ += dt;
  // The fraction carries over between steps: rate 10 at dt 0.016 adds 0.16, so the seventh step
  // reaches 1.12, emits one and keeps 0.12.
  pendingEmission_ += std::max(rate, 0.0f) * dt;
  int count = static_cast<int>(pendingEmission_);
  pendingEmission_ -= static_cast<float>(count);
  Emit(count);
  if (elapsed_ < duration) return;
  if (loop && duration > 0) {
    // Keeps the overshoot (1.05 with duration 1 becomes 0.05); a step spanning several durations
    // still gives one burst.
    elapsed_ = std::fmod(elapsed_, duration);
    Emit(burstCount);
  } else {
    emitting_ = false;
  }
}

float ParticleEffect::NextUnit() {
  // Zero marks an unseeded generator, and xorshift could never leave that state.
  if (rng_ == 0)
    rng_ = 0x9E3779B97F4A7C15ull ^ (Object() ? Object()->Id() * 0xBF58476D1CE4E5B9ull : 1);
  // xorshift64*: the effect's own stream, so effects never disturb the game's random draws.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleEffect::Emit(int count) {
  const Transform& t = GetTransform();
  const glm::vec3 origin = t.Position();
  const glm::vec3 up = t.Up();
  const glm::vec3 side = t.Right();
  const glm::vec3 front = t.Forward();
  const float maxAngle = glm::radians(std::clamp(spread, 0.0f, 180.0f));
  // Negative when maxParticles was lowered below the live count; the loop then emits nothing.
  const int room = std::max(maxParticles, 0) - static_cast<int>(particles_.size());
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    // Uniform over the spherical cap of the spread angle around up.
    const float cosAngle = 1 - NextUnit() * (1 - std::cos(maxAngle));
    // Rounding could push the difference just below zero, which would make the root NaN.
    const float sinAngle = std::sqrt(std::max(0.0f, 1 - cosAngle * cosAngle));
    const float turn = NextUnit() * glm::two_pi<float>();
    const glm::vec3 dir =
        up * cosAngle + (side * std::cos(turn) + front * std::sin(turn)) * sinAngle;
    Particle p;
    p.position = origin;
    p.velocity = dir * speed * (0.6f + 0.4f * NextUnit());
    p.lifetime = std::max(lifetime, 0.0f) * (0.7f + 0.3f * NextUnit());
    p.size = size;
    particles_.push_back(p);
  }
}

}  // namespace stk
