/*
 * Checks the script language in two stages: the parser turns text into commands or a list of
 * errors, and the runner carries the commands out frame by frame. The runner tests go through
 * Play, which parses the text, builds a fresh ScriptRunner on the shared FakeWorld and calls
 * BeforeFrame once per 1/60 s frame until the script stops running. FakeWorld files each pointer
 * or finger sample under the current frame, so the tests can check both where a stroke goes and
 * when. Its records are not cleared between two calls of Play in one test.
 */
#include "app/Script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>

#include "app/ScriptRunner.h"

namespace stk {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Kind = ScriptCommand::Kind;
using Phase = PointerSample::Phase;

TEST(ScriptParseTest, EveryCommandOfTheLanguage) {
  ScriptParseResult r = Script::Parse(
      "# a demo\n"
      "\n"
      "wait 1.5   # settle\n"
      "tap 640 360\n"
      "tap-object Level/Farm\n"
      "click Shop/Buy\n"
      "click \"Buy Button\"\n"
      "drag 10 20 300 40 0.5\r\n"
      "pinch 640 360 100 300 1\n"
      "cheat add-currencies 100\n"
      "quit",
      "demo.txt");
  ASSERT_THAT(r.errors, ElementsAre());
  ASSERT_EQ(r.commands.size(), 9u);
  const auto& c = r.commands;
  EXPECT_EQ(c[0].kind, Kind::Wait);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_THAT(c[0].numbers, ElementsAre(1.5f));
  EXPECT_EQ(c[1].kind, Kind::Tap);
  EXPECT_THAT(c[1].numbers, ElementsAre(640, 360));
  EXPECT_EQ(c[2].kind, Kind::TapObject);
  EXPECT_EQ(c[2].target, "Level/Farm");
  EXPECT_EQ(c[3].target, "Shop/Buy");
  EXPECT_EQ(c[4].target, "Buy Button");
  EXPECT_EQ(c[5].kind, Kind::Drag);
  EXPECT_THAT(c[5].numbers, ElementsAre(10, 20, 300, 40, 0.5f));
  // Scripts with Windows line ends work too: the carriage return is in neither the last number nor
  // the text.
  EXPECT_EQ(c[5].text, "drag 10 20 300 40 0.5");
  EXPECT_EQ(c[6].kind, Kind::Pinch);
  EXPECT_EQ(c[7].kind, Kind::Cheat);
  EXPECT_EQ(c[7].target, "add-currencies");
  EXPECT_THAT(c[7].args, ElementsAre("100"));
  EXPECT_EQ(c[8].kind, Kind::Quit);
  EXPECT_EQ(c[8].line, 11);
}

TEST(ScriptParseTest, BadLinesAreAllReportedWithNumberAndText) {
  struct Case {
    const char* line;
    const char* why;
  };
  // nan needs its own row: the usual conversions accept it as a float, and no ordering comparison
  // with it is true, so a plain check for values below zero would let it pass.
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"wait", "expected wait SECONDS"},
      {"wait -1", "'-1' must not be negative"},
      {"wait soon", "'soon' is not a number"},
      {"wait 1 2", "expected wait SECONDS"},
      {"wait nan", "'nan' is not a number"},
      {"tap 10", "expected tap X Y"},
      {"tap 10 y", "'y' is not a number"},
      {"tap-object", "expected tap-object PATH"},
      {"click", "expected click NAME"},
      {"click a b", "expected click NAME"},
      {"click \"\"", "empty name"},
      {"click \"Buy", "a quoted word is not closed"},
      {"drag 1 2 3 4", "expected drag X1 Y1 X2 Y2 SECONDS"},
      {"drag 1 2 3 4 -0.5", "must not be negative"},
      {"pinch 1 2 -3 4 1", "'-3' must not be negative"},
      {"cheat", "expected cheat NAME"},
      {"quit now", "expected quit"},
      {"WAIT 1", "unknown command 'WAIT'"},
      {"touch-tap 1", "expected touch-tap X Y"},
      {"touch-drag 1 2 3 4 -1", "must not be negative"},
      {"touch-pinch 1 2 3 -4 1", "'-4' must not be negative"},
      {"background", "expected background SECONDS"},
      {"background -600", "'-600' must not be negative"},
  };
  for (const Case& c : cases) {
    std::string text = std::string("wait 1\n") + c.line + "\n";
    ScriptParseResult r = Script::Parse(text, "s.txt");
    ASSERT_EQ(r.errors.size(), 1u) << c.line;
    EXPECT_THAT(r.errors[0], HasSubstr("s.txt:2: ")) << c.line;
    EXPECT_THAT(r.errors[0], HasSubstr(c.why)) << c.line;
    EXPECT_THAT(r.errors[0], HasSubstr(c.line)) << c.line;
  }
  // Parsing goes on after a bad line, so both faults are reported in one pass.
  EXPECT_EQ(Script::Parse("jump\nwait 1\nfly\n", "s.txt").errors.size(), 2u);
}

TEST(ScriptParseTest, MissingFileIsAnError) {
  ScriptParseResult r = Script::LoadFile("/nonexistent/script.txt");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_THAT(r.errors[0], HasSubstr("/nonexistent/script.txt"));
}

// Records what the runner does, frame by frame.
class FakeWorld : public ScriptWorld {
 public:
  // frames.back() needs an entry to exist, so Play adds the frame before it calls the runner.
  void PushPointer(const PointerSample& s) override { frames.back().push_back(s); }
  ScreenPoint FindButton(const std::string& path) override {
    auto it = buttons.find(path);
    return it == buttons.end() ? ScreenPoint::Fail("no button named " + path)
                               : ScreenPoint::At(it->second);
  }
  ScreenPoint ProjectObject(const std::string& path) override {
    return ScreenPoint::Fail("no scene object at " + path);
  }
  std::string RunCheat(const std::string& name, const std::vector<std::string>& args) override {
    cheats.push_back(name + (args.empty() ? "" : " " + args[0]));
    // An empty string means the cheat worked; other text is the reason that ends up in the
    // runner's error.
    return name == "broken" ? "it broke" : "";
  }

  void PushFinger(std::int64_t finger, glm::vec2 p, Phase phase) override {
    // Finger 0 is stored with id -1 and finger 1 with id -2, while the pointer commands' ids start
    // at kFirstFinger.
    frames.back().push_back({static_cast<int>(-1 - finger), p, phase});  // told apart by sign
  }
  std::string Background(double seconds) override {
    backgrounds.push_back(seconds);
    return seconds > 1e6 ? "too long" : "";
  }

  std::vector<std::vector<PointerSample>> frames;
  std::map<std::string, glm::vec2> buttons;
  std::vector<std::string> cheats;
  std::vector<double> backgrounds;
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // Runs the script like the headless loop does, one 1/60 s frame at a time.
  ScriptRunner::Status Play(const std::string& text, int maxFrames = 1000) {
    ScriptParseResult parsed = Script::Parse(text, "t.txt");
    EXPECT_THAT(parsed.errors, ElementsAre());
    // A new runner for each call starts at the script's first command; it is kept as a member so
    // that Error() can still be read after Play returns.
    runner_ = std::make_unique<ScriptRunner>(parsed.commands, world_);
    for (int i = 0; i < maxFrames; ++i) {
      world_.frames.emplace_back();
      // The time is computed from the index rather than summed up, so rounding errors do not pile
      // up over long waits.
      ScriptRunner::Status s = runner_->BeforeFrame(i / 60.0);
      if (s != ScriptRunner::Status::Running) {
        // The call that ends the script comes before a frame that is never run, so its entry is
        // removed. A tap thus leaves exactly two frames: down and up.
        world_.frames.pop_back();
        return s;
      }
    }
    return ScriptRunner::Status::Running;
  }

  FakeWorld world_;
  std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(ScriptRunnerTest, TapGoesDownThenUpOnTheNextFrame) {
  EXPECT_EQ(Play("tap 100 50"), ScriptRunner::Status::Finished);
  ASSERT_EQ(world_.frames.size(), 2u);
  ASSERT_EQ(world_.frames[0].size(), 1u);
  ASSERT_EQ(world_.frames[1].size(), 1u);
  EXPECT_EQ(world_.frames[0][0].phase, Phase::Down);
  EXPECT_EQ(world_.frames[1][0].phase, Phase::Up);
  EXPECT_EQ(world_.frames[0][0].id, ScriptRunner::kFirstFinger);
  EXPECT_EQ(world_.frames[1][0].position, glm::vec2(100, 50));
}

TEST_F(ScriptRunnerTest, WaitTakesItsRealTimeInFrames) {
  EXPECT_EQ(Play("wait 1\ntap 1 1\nwait 0\ntap 2 2"), ScriptRunner::Status::Finished);
  // 60 quiet frames, then down/up, then down/up at once after the empty wait.
  ASSERT_EQ(world_.frames.size(), 64u);
  for (int i = 0; i < 60; ++i) EXPECT_TRUE(world_.frames[i].empty()) << i;
  EXPECT_EQ(world_.frames[60][0].phase, Phase::Down);
  // Frames 60 and 61 belong to the first tap, so the second goes down in frame 62.
  EXPECT_EQ(world_.frames[62][0].position, glm::vec2(2, 2));
}

TEST_F(ScriptRunnerTest, DragMovesEveryFrameForItsDuration) {
  EXPECT_EQ(Play("drag 0 0 60 30 0.5"), ScriptRunner::Status::Finished);
  // Down, 30 moves (0.5 s), up.
  ASSERT_EQ(world_.frames.size(), 32u);
  EXPECT_EQ(world_.frames[0][0].phase, Phase::Down);
  EXPECT_EQ(world_.frames[0][0].position, glm::vec2(0, 0));
  EXPECT_EQ(world_.frames[1][0].phase, Phase::Move);
  // 60 units in 30 moves are 2 per frame: x is 2 after the first move and 30 after the fifteenth.
  // The last move must hit the end point exactly, so that the release happens there.
  EXPECT_NEAR(world_.frames[1][0].position.x, 2.0f, 1e-3);
  EXPECT_NEAR(world_.frames[15][0].position.x, 30.0f, 1e-3);
  EXPECT_EQ(world_.frames[30][0].position, glm::vec2(60, 30));
  EXPECT_EQ(world_.frames[31][0].phase, Phase::Up);
  EXPECT_EQ(world_.frames[31][0].position, glm::vec2(60, 30));
}

TEST_F(ScriptRunnerTest, PinchSpreadsTwoFingersAboutTheCentre) {
  EXPECT_EQ(Play("pinch 500 300 100 300 0"), ScriptRunner::Status::Finished);
  // Even with a duration of 0 there is one frame of movement between down and up; without it the
  // fingers would lift at their starting distance.
  ASSERT_EQ(world_.frames.size(), 3u);
  const auto& down = world_.frames[0];
  const auto& moved = world_.frames[1];
  ASSERT_EQ(down.size(), 2u);
  EXPECT_NE(down[0].id, down[1].id);
  // Half of the starting distance of 100 lies on each side of the centre: 500 - 50 and 500 + 50.
  EXPECT_EQ(down[0].position, glm::vec2(450, 300));
  EXPECT_EQ(down[1].position, glm::vec2(550, 300));
  EXPECT_FLOAT_EQ(glm::distance(moved[0].position, moved[1].position), 300.0f);
  EXPECT_EQ((moved[0].position + moved[1].position) * 0.5f, glm::vec2(500, 300));
  EXPECT_EQ(world_.frames[2][0].phase, Phase::Up);
  EXPECT_EQ(world_.frames[2][1].phase, Phase::Up);
}

TEST_F(ScriptRunnerTest, ClickTapsTheButtonCentre) {
  world_.buttons["Shop/Buy"] = {320, 40};
  EXPECT_EQ(Play("click Shop/Buy"), ScriptRunner::Status::Finished);
  ASSERT_EQ(world_.frames.size(), 2u);
  EXPECT_EQ(world_.frames[0][0].position, glm::vec2(320, 40));
}

TEST_F(ScriptRunnerTest, CommandThatCannotBeCarriedOutFailsNamingTheLine) {
  EXPECT_EQ(Play("wait 0.1\nclick Nothing\ntap 1 1"), ScriptRunner::Status::Failed);
  EXPECT_EQ(runner_->Error(), "script line 2 (click Nothing): no button named Nothing");
  EXPECT_EQ(Play("tap-object Farm"), ScriptRunner::Status::Failed);
  EXPECT_THAT(runner_->Error(), HasSubstr("no scene object at Farm"));
  EXPECT_EQ(Play("cheat broken"), ScriptRunner::Status::Failed);
  EXPECT_THAT(runner_->Error(), HasSubstr("it broke"));
}

// The touch commands make the same strokes as their pointer twins, but as fingers 0, 1, ...
// of the touch screen, so that a window run sends them through its finger events.
TEST_F(ScriptRunnerTest, TouchGesturesAreFingersWithThePointerGesturesStrokes) {
  const std::pair<const char*, const char*> twins[] = {
      {"tap 100 50", "touch-tap 100 50"},
      {"drag 0 0 60 30 0.5", "touch-drag 0 0 60 30 0.5"},
      {"pinch 500 300 100 300 0.25", "touch-pinch 500 300 100 300 0.25"},
  };
  for (const auto& [pointer, touch] : twins) {
    Play(pointer);
    // A copy, because the frames are cleared before the touch version is played.
    const auto pointerFrames = world_.frames;
    world_.frames.clear();
    EXPECT_EQ(Play(touch), ScriptRunner::Status::Finished);
    // Has to stop the test on a mismatch, because the loops below index both lists by the pointer
    // run's sizes.
    ASSERT_EQ(world_.frames.size(), pointerFrames.size()) << touch;
    for (std::size_t f = 0; f < pointerFrames.size(); ++f) {
      ASSERT_EQ(world_.frames[f].size(), pointerFrames[f].size()) << touch;
      for (std::size_t i = 0; i < pointerFrames[f].size(); ++i) {
        const PointerSample& a = pointerFrames[f][i];
        const PointerSample& b = world_.frames[f][i];
        // Undoes both numberings: the second pointer finger has id kFirstFinger + 1, which must
        // match touch finger 1, stored as -1 - 1 = -2.
        EXPECT_EQ(b.id, -1 - (a.id - ScriptRunner::kFirstFinger)) << touch << " frame " << f;
        EXPECT_EQ(b.position, a.position) << touch << " frame " << f;
        EXPECT_EQ(b.phase, a.phase) << touch << " frame " << f;
      }
    }
    world_.frames.clear();
  }
}

TEST_F(ScriptRunnerTest, BackgroundTakesNoFramesAndItsRefusalStopsTheRun) {
  EXPECT_EQ(Play("background 600\ntap 1 1"), ScriptRunner::Status::Finished);
  EXPECT_THAT(world_.backgrounds, ElementsAre(600.0));
  ASSERT_EQ(world_.frames.size(), 2u);  // the tap comes in the very first frame
  EXPECT_EQ(world_.frames[0][0].phase, Phase::Down);
  EXPECT_EQ(Play("background 9e9\ntap 1 1"), ScriptRunner::Status::Failed);
  EXPECT_EQ(runner_->Error(), "script line 1 (background 9e9): too long");
}

TEST_F(ScriptRunnerTest, CheatsRunAtOnceAndQuitStopsTheRest) {
  EXPECT_EQ(Play("cheat add-currencies 100\nquit\ntap 1 1"), ScriptRunner::Status::Quit);
  EXPECT_THAT(world_.cheats, ElementsAre("add-currencies 100"));
  // Cheat and quit are both handled in the first call of BeforeFrame, and Play removes that call's
  // frame.
  EXPECT_TRUE(world_.frames.empty());
}

}  // namespace
}  // namespace stk
