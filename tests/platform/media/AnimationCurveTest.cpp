/*
 * Checks how keyed curves are evaluated and how they travel to and from JSON. Curves built in code
 * are compared with values worked out by hand; then a small component with one curve field carries
 * the JSON forms, pairs and key objects, through the scene loader and through the field reader.
 * Its default curve doubles as a marker: reading 1.5 at time 0.5 shows that the field was left
 * untouched.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/AnimationCurve.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

namespace stk {

class CurveHolderForCurveTest : public Component {
  STK_COMPONENT(CurveHolderForCurveTest)
 public:
  static void Reflect(TypeBuilder<CurveHolderForCurveTest>& t) {
    t.Field("randSpawnTime", &CurveHolderForCurveTest::randSpawnTime);
  }
  // Runs from value 1 at time 0 to value 2 at time 1, so it gives 1.5 halfway.
  AnimationCurve randSpawnTime = AnimationCurve::Linear(0, 1, 1, 2);
};
STK_REGISTER_COMPONENT(CurveHolderForCurveTest)

namespace {

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
  const AnimationCurve line = AnimationCurve::Linear(0, 1, 1, 2);
  // Ease: flat slopes at both keys give the smoothstep shape 3s^2 - 2s^3.
  const AnimationCurve ease({{0, 0, 0, 0}, {2, 10, 0, 0}});
  // An infinite slope out of a key turns the segment into a step: the value stays 1 until time 1
  // is reached, then becomes 5.
  const AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, 0, 0}});
  const AnimationCurve single({{3, 4, 0, 0}});
  const AnimationCurve none;
  struct Case {
    const char* what;
    const AnimationCurve& curve;
    float t, expected;
  };
  // For "ease quarter", time 0.5 of a segment 2 long gives s = 0.25, so the expected value is 10 *
  // (0.1875 - 0.03125) = 1.5625.
  const Case cases[] = {
      {"line start", line, 0, 1},
      {"line middle", line, 0.25f, 1.25f},
      {"line end", line, 1, 2},
      {"before the first key", line, -5, 1},
      {"after the last key", line, 9, 2},
      {"ease middle", ease, 1, 5},
      {"ease quarter", ease, 0.5f, 10 * (3 * 0.0625f - 2 * 0.015625f)},
      {"step holds", step, 0.99f, 1},
      {"step lands", step, 1, 5},
      {"one key", single, -1, 4},
      {"no keys", none, 0.5f, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5) << c.what;
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 7).Evaluate(0.3f), 7);
  EXPECT_FLOAT_EQ(line.Evaluate(NAN), 1) << "NaN reads as the start, never NaN";
}

class AnimationCurveSceneTest : public test::EngineTest {};

TEST_F(AnimationCurveSceneTest, PairsGetSmoothSlopesKeyObjectsKeepTheirs) {
  LoadScene(R"([
    { "name": "Pairs", "components": { "CurveHolderForCurveTest": {
        "randSpawnTime": [[1, 3], [0, 1], [2, 3]] } } },
    { "name": "Keys", "components": { "CurveHolderForCurveTest": {
        "randSpawnTime": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": 0 },
                           { "time": 1, "value": 1, "outTangent": "inf" }, [2, 0] ] } } },
    { "name": "Default", "components": { "CurveHolderForCurveTest": {} } }
  ])");
  const AnimationCurve& pairs = Find<CurveHolderForCurveTest>("Pairs")->randSpawnTime;
  ASSERT_EQ(pairs.Length(), 3u);
  EXPECT_FLOAT_EQ(pairs.Keys()[0].time, 0) << "sorted by time";
  EXPECT_FLOAT_EQ(pairs.Keys()[0].outTangent, 2) << "end key: slope to its neighbour";
  EXPECT_FLOAT_EQ(pairs.Keys()[1].inTangent, 1) << "inner key: slope between neighbours";
  // Halfway, a Hermite segment of length 1 is the mean of the values plus an eighth of the slope
  // difference: (1 + 3) / 2 + (2 - 1) / 8 = 2.125.
  EXPECT_NEAR(pairs.Evaluate(0.5f), 2.125f, 1e-5);  // Hermite with slopes 2 and 1

  const AnimationCurve& keys = Find<CurveHolderForCurveTest>("Keys")->randSpawnTime;
  EXPECT_NEAR(keys.Evaluate(0.5f), 0.5f, 1e-5) << "flat ends of the first segment";
  EXPECT_FLOAT_EQ(keys.Evaluate(1.5f), 1) << "stepped out of the middle key";
  // The slope between the neighbours is (0 - 0) / (2 - 0) = 0. It enters the first segment, which
  // is why that one passes through 0.5 at its middle.
  EXPECT_FLOAT_EQ(keys.Keys()[1].inTangent, 0) << "missing in-slope made smooth";

  const AnimationCurve& byDefault = Find<CurveHolderForCurveTest>("Default")->randSpawnTime;
  EXPECT_FLOAT_EQ(byDefault.Evaluate(0.5f), 1.5f);
}

TEST(AnimationCurveCodec, RejectsMalformedCurvesNamingTheFault) {
  // These are all well-formed JSON, so a failure comes from the curve's shape: not a list, a short
  // pair, a text value, a missing value, an unknown key, a bare number.
  const char* bad[] = {
      R"({ "randSpawnTime": 3 })",
      R"({ "randSpawnTime": [[0]] })",
      R"({ "randSpawnTime": [[0, "x"]] })",
      R"({ "randSpawnTime": [ { "time": 0 } ] })",
      R"({ "randSpawnTime": [ { "time": 0, "value": 1, "slope": 2 } ] })",
      R"({ "randSpawnTime": [ 5 ] })",
  };
  for (const char* text : bad) {
    ReadContext ctx("c.json");
    CurveHolderForCurveTest holder;
    ReadFields(CurveHolderForCurveTest::StaticType(), &holder, json::parse(text), ctx);
    EXPECT_FALSE(ctx.Ok()) << text;
    EXPECT_FLOAT_EQ(holder.randSpawnTime.Evaluate(0.5f), 1.5f) << "a bad curve leaves the default";
  }
}

TEST(AnimationCurveCodec, WritesWhatItReads) {
  // JSON has no number for infinity, so the stepped slope proves that writer and reader agree on
  // another way to spell it.
  AnimationCurve curve({{0, 1, 0.5f, 0.5f}, {1, 2, 0, INFINITY}});
  WriteContext w;
  json j = Codec<AnimationCurve>::Write(curve, w);
  ReadContext r("c.json");
  AnimationCurve back;
  Codec<AnimationCurve>::Read(j, back, r);
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(back, curve);
}

}  // namespace
}  // namespace stk
