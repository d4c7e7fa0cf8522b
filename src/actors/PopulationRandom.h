#pragma once
// Draws for the population code from the game's one seeded generator. Without the service
// (a bare test engine) every draw gives its lower bound, so behaviour stays deterministic.
#include "platform/core/Engine.h"
#include "platform/services/Random.h"

namespace stk::population {

// Uniform in [a, b): the upper bound is excluded.
inline int RandRange(int a, int b) {
  Random* random = Engine::Get().Service<Random>();
  return random ? random->Range(a, b) : a;
}

// Uniform in [a, b], both ends included.
inline float RandRange(float a, float b) {
  Random* random = Engine::Get().Service<Random>();
  return random ? random->Range(a, b) : a;
}

}  // namespace stk::population
