// The routine rules every system rests on: first step at once, the waits, and stopping.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

// Runs coroutine routines on a live engine, frame by frame, and reads the journal they write to
// see which step ran when. Runner holds small routines, one per wait or stopping rule, and the
// fixture gives every test a fresh Runner in an empty scene and a cleared journal. StartRoutine
// runs the first step before it returns; later steps come from Frames, RunSeconds or
// Engine::Frame. Routines that use self therefore wait a frame first, so that the test has stored
// the handle by then.
std::vector<std::string> journal;

class Runner : public Component {
  STK_COMPONENT(Runner)
 public:
  static void Reflect(TypeBuilder<Runner>&) {}

  // With n = 2 this writes tag0 at the start, tag1 in the first frame and the end entry in the
  // second. With n = 0 it ends inside StartRoutine. The tag is taken by value so that the
  // coroutine keeps its own copy after the caller's temporary is gone.
  Routine C_Steps(std::string tag, int n) {
    for (int i = 0; i < n; ++i) {
      journal.push_back(tag + std::to_string(i));
      co_await NextFrame();
    }
    journal.push_back(tag + "end");
  }
  Routine C_StopSelfThenWait() {
    co_await NextFrame();
    journal.push_back("before");
    self.Stop();
    journal.push_back("after-stop");  // the step goes on to its next wait
    co_await NextFrame();
    journal.push_back("resumed");  // never
  }
  Routine C_Restart(int depth) {
    journal.push_back("restart" + std::to_string(depth));
    co_await NextFrame();
    if (depth < 3) {
      // What the tutorial does at every step: stop everything, start the next step.
      StopAllRoutines();
      // StopAllRoutines has stopped this routine too, but its current step runs on, so the
      // successor can still be started. At the next wait this one is left for good, which is why
      // only depth 3, which skips this branch, writes its tail.
      self = StartRoutine(C_Restart(depth + 1));
    }
    co_await NextFrame();
    journal.push_back("tail" + std::to_string(depth));
  }
  Routine C_Seconds(float s, bool real) {
    if (real) {
      co_await RealSeconds(s);
    } else {
      co_await Seconds(s);
    }
    journal.push_back("waited");
  }
  Routine C_Until(bool* flag) {
    // The lambda copies the pointer, not the bool, so each check sees the test's latest value. The
    // bool must outlive the wait.
    co_await Until([flag] { return *flag; });
    journal.push_back("until");
  }
  Routine C_While(bool* flag) {
    co_await While([flag] { return *flag; });
    journal.push_back("while");
  }
  Routine C_Parent() {
    // The child's first step has already written c0 when the wait below begins.
    RoutineHandle child = StartRoutine(C_Steps("c", 2));
    co_await child;
    journal.push_back("parent-after-child");
  }
  Routine C_StopSelfAndEnd() {
    co_await NextFrame();
    // No wait follows the stop, so this same step still reaches the routine's end, and that end
    // wakes the waiters.
    self.Stop();  // what a move routine does as it arrives
    journal.push_back("arrived");
  }
  // Takes a pointer to the handle and reads it in the first step, so the handle must be set before
  // this routine starts.
  Routine C_WaitOn(RoutineHandle* h) {
    co_await *h;
    journal.push_back("waiter-resumed");
  }
  Routine C_EndOfFrame() {
    co_await EndOfFrame();
    journal.push_back("eof");
  }
  Routine C_Physics(int* count) {
    while (true) {
      co_await PhysicsStep();
      ++*count;
    }
  }
  Routine C_Throws() {
    // Puts the throw in a step resumed by the frame, not inside the StartRoutine call.
    co_await NextFrame();
    throw std::runtime_error("boom");
  }

  RoutineHandle self;
};
STK_REGISTER_COMPONENT(Runner)

class RoutineTest : public test::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, as the scene and its objects need the engine. The journal is a
    // global and would otherwise carry over entries from the test before.
    EngineTest::SetUp();
    journal.clear();
    EmptyScene();
    obj = scene_->CreateObject("Runner");
    runner = obj->AddComponent<Runner>();
  }
  SceneObject* obj = nullptr;
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
  RoutineHandle h = runner->StartRoutine(runner->C_Steps("a", 2));
  EXPECT_EQ(journal, (std::vector<std::string>{"a0"}));
  EXPECT_TRUE(h.IsRunning());
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a0", "a1"}));
  Frames(1);
  EXPECT_EQ(journal.back(), "aend");
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(runner->RoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppedDuringItsOwnStepFinishesTheStepAndIsNeverResumed) {
  runner->self = runner->StartRoutine(runner->C_StopSelfThenWait());
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"before", "after-stop"}));
  EXPECT_FALSE(runner->self.IsRunning());
  Frames(3);
  EXPECT_EQ(journal.size(), 2u);
  // The stopped routine is gone from the scheduler as well, not merely marked as stopped.
  EXPECT_EQ(Engine::Get().GetScheduler().LiveCount(), 0u);
}

TEST_F(RoutineTest, StoppingTwiceOrAfterTheEndIsHarmless) {
  RoutineHandle h = runner->StartRoutine(runner->C_Steps("a", 5));
  h.Stop();
  h.Stop();
  runner->StopRoutine(h);
  EXPECT_FALSE(h.IsRunning());
  // With no steps to take, the routine is over before StartRoutine returns, so Stop below acts on
  // a handle that has already ended.
  RoutineHandle done = runner->StartRoutine(runner->C_Steps("b", 0));
  EXPECT_FALSE(done.IsRunning());
  done.Stop();
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a0", "bend"}));
}

TEST_F(RoutineTest, RoutineThatStopsAllAndStartsANewOneFromItsOwnStep) {
  runner->self = runner->StartRoutine(runner->C_Restart(0));
  // Started second, so in the first frame C_Restart(0) stops it before its next step: other0 is
  // written, other1 is not.
  runner->StartRoutine(runner->C_Steps("other", 10));
  // Each step stops everything and starts the next, whose first step runs at once; the
  // stopped ones finish their step but never resume.
  Frames(3);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"restart0", "other0", "restart1", "restart2", "restart3"}));
  EXPECT_EQ(runner->RoutineCount(), 1u);
  EXPECT_TRUE(runner->self.IsRunning());
  // In the first of these frames depth 3 passes the branch and waits again; in the second it
  // writes tail3 and ends.
  Frames(2);
  EXPECT_EQ(journal.back(), "tail3");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("tail0")), 0);
  EXPECT_EQ(Engine::Get().GetScheduler().LiveCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsTheRoutinesOfItsComponents) {
  RoutineHandle h = runner->StartRoutine(runner->C_Steps("a", 10));
  obj->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  // Showing the object again does not bring its routines back, so a1 is not written.
  obj->SetActive(true);
  Frames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"a0"}));
}

TEST_F(RoutineTest, RoutineWaitingOnAnotherResumesWhenItEnds) {
  runner->StartRoutine(runner->C_Parent());
  EXPECT_EQ(journal, (std::vector<std::string>{"c0"}));
  Frames(1);
  // The child ends in this frame, and the parent goes on within the same frame rather than one
  // later.
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"c0", "c1", "cend", "parent-after-child"}));
}

TEST_F(RoutineTest, RoutineWaitingOnAStoppedRoutineIsNeverResumedAndGoesWithItsOwner) {
  RoutineHandle target = runner->StartRoutine(runner->C_Steps("t", 100));
  RoutineHandle waiter = runner->StartRoutine(runner->C_WaitOn(&target));
  target.Stop();
  Frames(5);
  // Being stopped is not the same as ending: the waiter is not woken and still counts as running
  // until its owner is deactivated.
  EXPECT_TRUE(waiter.IsRunning());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("waiter-resumed")), 0);
  obj->SetActive(false);
  EXPECT_FALSE(waiter.IsRunning());
  EXPECT_EQ(Engine::Get().GetScheduler().LiveCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfAndReachesItsEndWakesItsWaiters) {
  runner->self = runner->StartRoutine(runner->C_StopSelfAndEnd());
  RoutineHandle waiter = runner->StartRoutine(runner->C_WaitOn(&runner->self));
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"arrived", "waiter-resumed"}));
  EXPECT_FALSE(waiter.IsRunning());
}

TEST_F(RoutineTest, SecondsCountGameTimeAndStandStillAtTimeScaleZero) {
  runner->StartRoutine(runner->C_Seconds(1.0f, false));
  Time::SetTimeScale(0);
  // None of these 3 seconds count towards the wait. Afterwards 0.9 s is still short of the 1 s
  // asked for, and 0.9 + 0.2 = 1.1 s is past it.
  RunSeconds(3);
  EXPECT_TRUE(journal.empty());
  Time::SetTimeScale(1);
  RunSeconds(0.9);
  EXPECT_TRUE(journal.empty());
  RunSeconds(0.2);
  EXPECT_EQ(journal, (std::vector<std::string>{"waited"}));
}

TEST_F(RoutineTest, RealSecondsGoOnWhileGameTimeIsFrozen) {
  Time::SetTimeScale(0);
  runner->StartRoutine(runner->C_Seconds(1.0f, true));
  RunSeconds(0.9);
  EXPECT_TRUE(journal.empty());
  RunSeconds(0.2);
  EXPECT_EQ(journal, (std::vector<std::string>{"waited"}));
}

TEST_F(RoutineTest, UntilAndWhileCheckTheirConditionEachFrame) {
  bool flag = false;
  runner->StartRoutine(runner->C_Until(&flag));
  bool running = true;
  runner->StartRoutine(runner->C_While(&running));
  Frames(3);
  EXPECT_TRUE(journal.empty());
  // Until goes on once its condition is true, While once its condition is false; here only the
  // first of them changes.
  flag = true;
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"until"}));
  running = false;
  Frames(1);
  EXPECT_EQ(journal.back(), "while");
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
  runner->StartRoutine(runner->C_EndOfFrame());
  EXPECT_TRUE(journal.empty());
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"eof"}));
}

TEST_F(RoutineTest, PhysicsStepsFollowTheFixedStepAndStopAtTimeScaleZero) {
  int count = 0;
  runner->StartRoutine(runner->C_Physics(&count));
  RunSeconds(1.0);
  // 1.0 s / 0.02 s gives 50 steps; the tolerance of one allows for a step falling on either side
  // of the end. At 0.04 s the same second gives 25.
  EXPECT_NEAR(count, 50, 1);  // 0.02 s steps
  Time::SetFixedDeltaTime(0.04f);
  count = 0;
  RunSeconds(1.0);
  EXPECT_NEAR(count, 25, 1);
  Time::SetTimeScale(0);
  count = 0;
  RunSeconds(1.0);
  EXPECT_EQ(count, 0);
}

TEST_F(RoutineTest, ALongFrameCatchesUpBoundedFixedSteps) {
  int count = 0;
  runner->StartRoutine(runner->C_Physics(&count));
  // Uncut, 5 s at 0.02 s a step would be 250 physics steps in one frame.
  Engine::Get().Frame(5.0);  // cut to the maximum step, and to at most 8 fixed steps
  EXPECT_LE(count, Engine::Get().GetTime().maxFixedStepsPerFrame);
  EXPECT_GT(count, 0);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineWithAnErrorLine) {
  RoutineHandle h = runner->StartRoutine(runner->C_Throws());
  // The throw happens in the first frame; the second shows that the engine carries on after it.
  Frames(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(Log::Contains("Routine failed: boom"));
}

TEST_F(RoutineTest, InactiveObjectsRefuseToStartRoutines) {
  obj->SetActive(false);
  // Refused before the first step: a0 is not written, the returned handle is not running, and a
  // single error is logged.
  RoutineHandle h = runner->StartRoutine(runner->C_Steps("a", 3));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Log::ErrorCount(), 1);
}

}  // namespace
}  // namespace stk
