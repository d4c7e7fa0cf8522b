/*
 * Keeps the game clock in the engine's TimeState: the setters clamp what callers pass in, and
 * BeginFrame turns one measured real step into the frame's scaled and unscaled values.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace stk {

namespace {
TimeState& T() { return Engine::Get().GetTime(); }
}  // namespace

TimeState* Time::current_ = nullptr;
const TimeState& Time::EngineTime() { return T(); }

float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = std::max(0.f, scale); }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { T().fixedDeltaTime = std::max(0.0001f, step); }
double Time::FixedTime() { return T().fixedTime; }
bool Time::InFixedStep() { return T().inFixedStep; }

void TimeState::BeginFrame(double realStep) {
  ++frameCount;
  unscaledDeltaTime = static_cast<float>(realStep);
  realTime += realStep;
  // The cut comes before the scaling: a 1 s frame at scale 2 gives min(1, 1/3) * 2, about 0.667 s,
  // while realTime still gains the full second.
  double step = std::min(realStep, static_cast<double>(maximumDeltaTime));
  deltaTime = static_cast<float>(step * timeScale);
  time += deltaTime;
}

}  // namespace stk
