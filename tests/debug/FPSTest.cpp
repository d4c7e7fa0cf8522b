// The frame counter: rates of the last frame and of the last second, details on request.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/AppTestScene.h"
#include "debug/FPS.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace stk::test {
namespace {

class FPSTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(LoadScene(kMainObjects, "Main"));
  }
};

TEST_F(FPSTest, FrameCounterCountsRealSeconds) {
  const char* counter = R"([{ "name": "Fps", "components": { "FPS": { "showDetail": %s,
      "detailsText": "@Fps/D#Text", "everyFrameText": "@Fps/F#Text", "everySecondText": "@Fps/S#Text" } },
      "children": [ { "name": "D", "components": { "Text": {} } },
                    { "name": "F", "components": { "Text": {} } },
                    { "name": "S", "components": { "Text": {} } } ] }])";
  // The scene text is a format whose %s becomes true or false. snprintf cuts what does not fit, so
  // a scene grown past 1023 characters would lose its end and no longer parse.
  char json[1024];
  std::snprintf(json, sizeof json, counter, "true");
  ASSERT_TRUE(LoadScene(json, "Fps"));
  // Scaled time stands still from here on, in both halves of the test, so the counters can advance
  // on real time alone.
  Time::SetTimeScale(0);
  RunSeconds(1.05);
  // The instant rate of a 1/60 s frame, truncated.
  std::string rate = std::to_string(static_cast<int>(1.0f / static_cast<float>(1.0 / 60.0)));
  EXPECT_EQ(Find<Text>("Fps/S")->text, "60");
  EXPECT_EQ(Find<Text>("Fps/F")->text, rate);
  // All frames last equally long, so the two rates in the details agree.
  EXPECT_EQ(Find<Text>("Fps/D")->text, rate + " " + rate);

  // The first counter must be gone before the second loads, or the path "Fps" would match two
  // objects.
  Engine::Get().Scenes().UnloadScene(Engine::Get().Scenes().Find("Fps"));
  Frames(1);
  std::snprintf(json, sizeof json, counter, "false");
  ASSERT_TRUE(LoadScene(json, "Fps"));
  RunSeconds(1.05);
  FPS* fps = Find<FPS>("Fps");
  EXPECT_FALSE(FindObject("Fps/D")->ActiveSelf());
  EXPECT_FALSE(Find<Text>("Fps/S")->text.empty());
  // With details off no extremes are gathered, and both fields read -1.
  EXPECT_EQ(fps->minDelta, -1);
  EXPECT_EQ(fps->maxDelta, -1);
}

}  // namespace
}  // namespace stk::test
