#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace stk {

namespace {
TimeState& T() { return Engine::Get().GetTime(); }
}  // namespace

float Time::DeltaTime() { return T().inFixedStep ? T().fixedDeltaTime * (T().timeScale > 0 ? 1.f : 0.f) : T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = std::max(0.f, scale); }
double Time::TimeSinceStart() { return T().time; }
double Time::RealTimeSinceStart() { return T().realTime; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { T().fixedDeltaTime = std::max(0.0001f, step); }
double Time::FixedTime() { return T().fixedTime; }
std::int64_t Time::FrameCount() { return T().frameCount; }
bool Time::InFixedStep() { return T().inFixedStep; }

void TimeState::BeginFrame(double realStep) {
  ++frameCount;
  unscaledDeltaTime = static_cast<float>(realStep);
  realTime += realStep;
  double step = std::min(realStep, static_cast<double>(maximumDeltaTime));
  deltaTime = static_cast<float>(step * timeScale);
  time += deltaTime;
}

}  // namespace stk
