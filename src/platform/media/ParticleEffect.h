#pragma once
// A short burst of small particles (a puff when a stage is built, a muzzle flash, a tap
// sparkle). Playing emits `burstCount` particles at once and `rate` per second for
// `duration` seconds (again and again when `loop`); each particle flies from the object's
// position within `spread` degrees of its up axis, falls with `gravity` and dies after its
// lifetime. The live particles are kept for the renderer, which finds the effects through
// the list of those active and enabled; simulation uses scaled time unless `unscaledTime`.
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/ActiveList.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

struct Particle {
  glm::vec3 position{0};  // world
  glm::vec3 velocity{0};
  float age = 0;
  float lifetime = 1;
  float size = 0.2f;
};

class ParticleEffect : public Component {
  STK_COMPONENT(ParticleEffect)
 public:
  static void Reflect(TypeBuilder<ParticleEffect>& t) {
    t.Field("duration", &ParticleEffect::duration)
        .Field("loop", &ParticleEffect::loop)
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("burstCount", &ParticleEffect::burstCount)
        .Field("rate", &ParticleEffect::rate)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed)
        .Field("size", &ParticleEffect::size)
        .Field("spread", &ParticleEffect::spread)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("color", &ParticleEffect::color)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("unscaledTime", &ParticleEffect::unscaledTime)
        .Method("Play", static_cast<void (ParticleEffect::*)()>(&ParticleEffect::Play))
        .Method("Stop", &ParticleEffect::Stop);
  }

  float duration = 1;  // seconds of emission
  bool loop = false;
  bool playOnAwake = false;
  int burstCount = 12;
  float rate = 0;  // particles per second while emitting
  float lifetime = 0.6f;
  float speed = 3;
  float size = 0.25f;
  float spread = 60;  // degrees around the object's up axis; 180 = every way
  float gravity = 4;  // world units per second squared, downwards
  Color color{1, 1, 1, 1};
  int maxParticles = 64;
  // Simulated in real time: a flourish that must play out while the game's time stands
  // still (a stage finished while the tutorial waits for a press).
  bool unscaledTime = false;

  // Starts (or restarts) emission on this effect and the effects below it. An effect on an
  // inactive object does not play.
  void Play();
  void Play(bool withChildren);
  // Ends emission; the live particles fly on until they die.
  void Stop();
  void Clear();  // drops the live particles
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  bool IsEmitting() const { return emitting_; }
  const std::vector<Particle>& Particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Every effect now active in the hierarchy and enabled, in no particular order.
  static const std::vector<ParticleEffect*>& Listed() {
    return ActiveList<ParticleEffect>::Members();
  }

  // One simulation step of dt seconds (Update calls it with the frame's scaled step).
  void Simulate(float dt);

 private:
  void PlaySelf();
  void Emit(int count);
  float NextUnit();  // uniform in [0, 1)

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float elapsed_ = 0;
  float pendingEmission_ = 0;
  std::uint64_t rng_ = 0;
  ActiveList<ParticleEffect> listed_;
};

}  // namespace stk
