/*
 * Turns frame times into rate texts. Update counts frames and, with showDetail on, has Sample
 * write the instant rate and track its extremes, while the Timer routine that OnEnable starts
 * publishes the count and extremes after each wait and then clears them for the next round.
 */
#include "debug/FPS.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace stk {

void FPS::Reflect(TypeBuilder<FPS>& t) {
  t.Field("showDetail", &FPS::showDetail)
      .Field("detailsText", &FPS::detailsText)
      .Field("everyFrameText", &FPS::everyFrameText)
      .Field("everySecondText", &FPS::everySecondText);
}

void FPS::OnEnable() {
  StartRoutine(Timer(1));
  if (everyFrameText) everyFrameText->Object()->SetActive(showDetail);
  if (detailsText) detailsText->Object()->SetActive(showDetail);
}

void FPS::Update() {
  ++frames;
  if (showDetail) Sample();
}

// Real frame time: the counter goes on while the game is frozen.
void FPS::Sample() {
  float dt = Time::UnscaledDeltaTime();
  if (dt <= 0) return;
  // The fraction is cut off: a frame of 0.016 s gives 62.5, shown as 62.
  int r = static_cast<int>(1.0f / dt);
  // A rate is never negative, so -1 can mark a round without samples; the first sample sets both
  // extremes.
  if (minDelta == -1) {
    minDelta = maxDelta = r;
  } else if (r < minDelta) {
    minDelta = r;
  } else if (r > maxDelta) {
    maxDelta = r;
  }
  if (everyFrameText) everyFrameText->SetText(std::to_string(r));
}

Routine FPS::Timer(float time) {
  while (IsActiveAndEnabled()) {
    co_await RealSeconds(time);
    if (everySecondText) everySecondText->SetText(std::to_string(frames));
    frames = 0;
    if (!showDetail) continue;
    if (detailsText) {
      detailsText->SetText(std::to_string(minDelta) + " " + std::to_string(maxDelta));
    }
    minDelta = maxDelta = -1;
  }
}

STK_REGISTER_COMPONENT(FPS)

}  // namespace stk
