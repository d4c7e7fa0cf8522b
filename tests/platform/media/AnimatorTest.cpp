/*
 * Drives a state machine for animations and checks which state it is in and which clip events
 * reach the object. Parameters and triggers are set first and take effect when a frame runs; the
 * state's clip then moves on and calls methods by name on a probe component, which counts the
 * calls. Further tests cover events that change the state or hide the object while a frame is
 * being worked through, clips edited by code, and faulty graph data. The last group steps a bare
 * playhead by hand, without an Animator, and plays a single clip through the Animation component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

namespace stk {

// Receives animation events the way a zombie or a citizen does.
class BlowReceiverForAnimatorTest : public Component {
  STK_COMPONENT(BlowReceiverForAnimatorTest)
 public:
  // The names registered here are the ones the clip events in this file use. "Roar" is left out,
  // which is what makes it an event without a receiver.
  static void Reflect(TypeBuilder<BlowReceiverForAnimatorTest>& t) {
    t.Method("RealAttack", &BlowReceiverForAnimatorTest::RealAttack)
        .Method("DoEvent", &BlowReceiverForAnimatorTest::DoEvent)
        .Method("SwitchToIdle", &BlowReceiverForAnimatorTest::SwitchToIdle)
        .Method("HideSelf", &BlowReceiverForAnimatorTest::HideSelf);
  }
  void RealAttack() {
    ++blows;
    blowTimes.push_back(Time::TimeSinceStart());
  }
  void DoEvent(int i) { args.push_back(i); }
  // Calls Play from inside an event, so the state changes while the old clip's events for that
  // frame are still being worked through.
  void SwitchToIdle() {
    ++switches;
    Object()->GetComponent<Animator>()->Play("Idle");
  }
  // Switches off the object that owns the running Animator, again from inside one of its own
  // events.
  void HideSelf() {
    ++hides;
    Object()->SetActive(false);
  }
  int blows = 0, switches = 0, hides = 0;
  std::vector<double> blowTimes;
  std::vector<int> args;
};
STK_REGISTER_COMPONENT(BlowReceiverForAnimatorTest)

namespace {

const int kState = Animator::StringToHash("State");
const int kDie = Animator::StringToHash("Die");

// Idle (loop), Move (loop), Attack (loop, a blow at 0.4 of 1 s), Die (one-shot, then Dead).
constexpr const char* kZombie = R"([
  { "name": "Zombie", "components": {
      "BlowReceiverForAnimatorTest": {},
      "Animator": {
        "clips": [
          { "name": "idle", "length": 2, "loop": true },
          { "name": "walk", "length": 1, "loop": true },
          { "name": "attack", "length": 1, "loop": true,
            "events": [ { "time": 0.4, "method": "RealAttack" } ] },
          { "name": "die", "length": 0.5,
            "events": [ { "time": 0.5, "method": "DoEvent", "arg": 7 } ] }
        ],
        "states": [ { "name": "Idle", "clip": "idle" }, { "name": "Move", "clip": "walk" },
                    { "name": "Attack", "clip": "attack" },
                    { "name": "Die", "clip": "die", "ignoreAny": true },
                    { "name": "Dead", "ignoreAny": true } ],
        "transitions": [
          { "from": "Any", "to": "Die", "condition": { "trigger": "Die" } },
          { "from": "Any", "to": "Idle", "condition": { "param": "State", "equals": 0 } },
          { "from": "Any", "to": "Move", "condition": { "param": "State", "equals": 1 } },
          { "from": "Any", "to": "Attack", "condition": { "param": "State", "equals": 2 } },
          { "from": "Die", "to": "Dead" }
        ] } } }
])";

class AnimatorTest : public test::EngineTest {
 protected:
  // Both pointers are looked up anew for each test, after the base set-up and the load, since they
  // point into the scene just loaded.
  void SetUp() override {
    EngineTest::SetUp();
    LoadScene(kZombie);
    anim = Find<Animator>("Zombie");
    probe = Find<BlowReceiverForAnimatorTest>("Zombie");
  }
  Animator* anim = nullptr;
  BlowReceiverForAnimatorTest* probe = nullptr;
};

TEST(AnimatorHash, IsStableFnv1a) {
  // Fixed numbers pin the hash, so a change of algorithm shows up here. The static_assert below
  // also requires it to be computable at compile time.
  EXPECT_EQ(Animator::StringToHash("State"), 502047894);
  EXPECT_EQ(Animator::StringToHash("Die"), 1030302321);
  static_assert(Animator::StringToHash("State") != Animator::StringToHash("Die"));
}

TEST_F(AnimatorTest, IntegerParameterDrivesTheState) {
  EXPECT_EQ(anim->CurrentStateName(), "Idle");
  anim->SetInteger(kState, 1);
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "Move");
  EXPECT_EQ(anim->GetInteger(kState), 1);
  // Holding the value does not restart the state each frame: its clip moves on.
  Frames(30);
  EXPECT_EQ(anim->CurrentStateName(), "Move");
  // The frame that enters Move already advances its clip by 1/60 s, and 30 more make 31/60 of a
  // clip 1 s long. Restarting the state on each frame would leave it near 1/60.
  EXPECT_NEAR(anim->NormalizedTime(), 31.0 / 60, 1e-3);
  anim->SetInteger("State", 2);
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Attack"));
}

TEST_F(AnimatorTest, BlowLandsOncePerLoopAtItsTime) {
  anim->SetInteger(kState, 2);
  RunSeconds(3);
  // Entered on the first frame (time 1/60); blows at 0.4, 1.4 and 2.4 s of the clip.
  ASSERT_EQ(probe->blows, 3);
  EXPECT_NEAR(probe->blowTimes[0], 0.4, 1.5 / 60);
  EXPECT_NEAR(probe->blowTimes[2] - probe->blowTimes[0], 2.0, 1.0 / 60);

  // Speed doubles the rate of blows.
  anim->speed = 2;
  // Two seconds at double speed take the clip from about 3 to 7 s, past the blows at 3.4, 4.4, 5.4
  // and 6.4.
  RunSeconds(2);
  EXPECT_EQ(probe->blows, 3 + 4);
  // No game time, no blows.
  Time::SetTimeScale(0);
  RunSeconds(2);
  EXPECT_EQ(probe->blows, 7);
  // The scale is set through a static call rather than on this test's objects, so it is put back
  // before the test ends.
  Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, LongFrameThatCrossesTheEventStillFiresIt) {
  anim->SetInteger(kState, 2);
  Frames(1);
  Engine::Get().Frame(0.3);  // clip time 0.017 -> 0.317: not yet
  EXPECT_EQ(probe->blows, 0);
  Engine::Get().Frame(0.3);  // -> 0.617: crosses 0.4
  EXPECT_EQ(probe->blows, 1);
  // Reaches about 0.917, still short of the next blow at 1.4, so the one already given must not be
  // repeated.
  Engine::Get().Frame(0.3);
  EXPECT_EQ(probe->blows, 1);
}

TEST_F(AnimatorTest, TriggerIsUsedOnceAndOneShotLeavesThroughItsExit) {
  anim->SetTrigger(kDie);
  EXPECT_TRUE(anim->IsTriggerSet(kDie));
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "Die");
  EXPECT_FALSE(anim->IsTriggerSet(kDie)) << "consumed by the transition";
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "Die") << "a used trigger does not restart the state";
  // The death clip ends at 0.5 s: its end event fires with its argument, then Dead.
  RunSeconds(0.6);
  // The transition from Die to Dead has no condition and is taken once the one-shot clip has
  // ended. Both states carry ignoreAny, so the transitions from Any do not pull the zombie back
  // out.
  EXPECT_EQ(anim->CurrentStateName(), "Dead");
  EXPECT_EQ(probe->args, std::vector<int>{7});
  // A further second in Dead must not fire the end event again.
  RunSeconds(1);
  EXPECT_EQ(probe->args, std::vector<int>{7});

  // A trigger nobody listens to stays set until reset.
  anim->SetTrigger("Jump");
  Frames(2);
  EXPECT_TRUE(anim->IsTriggerSet(Animator::StringToHash("Jump")));
  anim->ResetTrigger("Jump");
  EXPECT_FALSE(anim->IsTriggerSet(Animator::StringToHash("Jump")));
}

TEST_F(AnimatorTest, ReactivationStartsOverKeepingValuesDroppingTriggers) {
  anim->SetInteger(kState, 1);
  Frames(1);
  anim->SetTrigger(kDie);
  // No frame runs between setting the trigger and hiding the object, so the trigger is still
  // unused when the object goes inactive.
  FindObject("Zombie")->SetActive(false);
  FindObject("Zombie")->SetActive(true);
  EXPECT_EQ(anim->CurrentStateName(), "Idle");
  EXPECT_FALSE(anim->IsTriggerSet(kDie));
  // State kept its value 1 through the restart, so the first frame leads from Idle back to Move. A
  // surviving trigger could have led to Die.
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "Move");
}

TEST_F(AnimatorTest, EventThatChangesStateEndsTheOldClipsEvents) {
  // Two events in one frame's window; the first switches state, the second must not fire.
  anim->clips[2].events = {{0.1f, "SwitchToIdle", {}}, {0.2f, "RealAttack", {}}};
  anim->Rebuild();
  // Keeps the parameter in line with the state started by Play; otherwise a transition from Any
  // could leave Attack before its events are reached.
  anim->SetInteger(kState, 2);
  anim->Play("Attack");
  Engine::Get().Frame(0.3);
  EXPECT_EQ(probe->switches, 1);
  EXPECT_EQ(probe->blows, 0);
  EXPECT_EQ(anim->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, EventThatHidesTheObjectStopsThere) {
  anim->clips[2].events = {{0.1f, "HideSelf", {}}, {0.2f, "RealAttack", {}}};
  anim->Rebuild();
  anim->SetInteger(kState, 2);
  anim->Play("Attack");
  Engine::Get().Frame(0.3);
  EXPECT_EQ(probe->hides, 1);
  // The blow at 0.2 lies in the same step as the hiding at 0.1, so the rest of the events must be
  // dropped as soon as the object is inactive.
  EXPECT_EQ(probe->blows, 0);
}

TEST_F(AnimatorTest, ClipsGrownByCodeAreTakenUpWithoutStalePointers) {
  anim->SetInteger(kState, 2);
  Frames(1);
  // Growing the vector moves every clip; the playing state must not keep the old address.
  for (int i = 0; i < 20; ++i) anim->clips.push_back({"extra" + std::to_string(i), 1, false, {}});
  // There is no call to Rebuild here: the animator has to notice the changed clips by itself.
  // Appending leaves "attack" at index 2. About 1.217 s of clip time passes 0.4 and 0.9 once each
  // and stops before 1.4.
  anim->clips[2].events.push_back({0.9f, "DoEvent", {5}});
  RunSeconds(1.2);
  EXPECT_EQ(anim->CurrentStateName(), "Attack");
  EXPECT_EQ(probe->blows, 1);
  EXPECT_EQ(probe->args, std::vector<int>{5});
}

TEST_F(AnimatorTest, UnknownNamesAndReceiversAreReportedNotFatal) {
  anim->Play("Fly");
  EXPECT_TRUE(Log::Contains("Animator has no state 'Fly'"));
  EXPECT_EQ(anim->CurrentStateName(), "Idle");

  anim->clips[0].events = {{0.5f, "Roar", {}}};
  anim->Rebuild();
  anim->Play("Idle");
  RunSeconds(4.5);  // three loops of the idle clip pass 0.5
  // The count must be 1 although the event comes up again on each loop: a missing receiver is
  // logged once, not once per pass.
  EXPECT_EQ(Log::Count("Animation event 'Roar' of clip 'idle' has no receiver on 'Zombie'"), 1);
}

TEST_F(AnimatorTest, BadGraphDataIsReportedAtActivation) {
  LoadScene(R"([ { "name": "Bad", "components": { "Animator": {
      "clips": [ { "name": "a" } ],
      "states": [ { "name": "A", "clip": "a" }, { "name": "B", "clip": "missing" } ],
      "transitions": [ { "from": "A", "to": "Nowhere", "condition": { "trigger": "Go" } },
                       { "from": "Any", "to": "B" } ] } } } ])",
            "Bad");
  // These messages are expected before any frame has run, so the graph is checked when the object
  // becomes active, not when a transition is tried.
  EXPECT_TRUE(Log::Contains("Animator state 'B' plays unknown clip 'missing'"));
  EXPECT_TRUE(Log::Contains("Animator transition from 'A' to 'Nowhere' names an unknown state"));
  EXPECT_TRUE(Log::Contains("Animator transition from 'Any' to 'B' has no condition"));
  Frames(3);
  // The faulty transitions are reported and then not taken. In particular, the one from Any
  // without a condition must not move the animator to B.
  EXPECT_EQ(Find<Animator>("Bad")->CurrentStateName(), "A");
}

TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
  // Leaving out "from" acts like "Any", as the later move from Spear to Hands shows. A single
  // "condition" and a "conditions" list on one transition add up: Hands needs State 3 and
  // AttackType 0.
  LoadScene(R"([ { "name": "Citizen", "components": { "Animator": {
      "clips": [ { "name": "c", "loop": true } ],
      "states": [ { "name": "Idle", "clip": "c" }, { "name": "Hands", "clip": "c" },
                  { "name": "Spear", "clip": "c" } ],
      "transitions": [
        { "to": "Spear", "conditions": [ { "param": "State", "equals": 3 },
                                         { "param": "AttackType", "equals": 1 } ] },
        { "to": "Hands", "condition": { "param": "State", "equals": 3 },
          "conditions": [ { "param": "AttackType", "equals": 0 } ] },
        { "to": "Idle", "condition": { "param": "State", "equals": 0 } },
        { "to": "Idle", "condition": { "trigger": "X", "param": "State" } } ] } } } ])",
            "Citizen");
  auto* a = Find<Animator>("Citizen");
  EXPECT_TRUE(Log::Contains("Animator condition names both trigger 'X' and parameter 'State'"));
  a->SetInteger("AttackType", 1);
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Idle") << "AttackType alone is not enough";
  a->SetInteger("State", 3);
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Spear");
  // State is still 3, so this one change breaks Spear's second condition and completes those of
  // Hands.
  a->SetInteger("AttackType", 0);
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Hands");
}

// The playhead alone, over steps of any size.
class ClipPlayheadTest : public test::EngineTest {};

TEST_F(ClipPlayheadTest, EachEventFiresOncePerPass) {
  struct Case {
    const char* what;
    float length;
    bool loop;
    float eventTime;
    std::vector<float> steps;
    int expected;
  };
  // An event fires when a step reaches its time, and not again on the step that starts there; time
  // 0 counts as reached by the first step. A step of 0.36 over a loop of 0.1 passes 0.05, 0.15,
  // 0.25 and 0.35, hence 4. A one-shot stops at its length, so an event at 1.5 in a clip of length
  // 1 is out of reach.
  const Case cases[] = {
      {"event at the start fires at once", 1, true, 0, {0.01f}, 1},
      {"and again at each new loop", 1, true, 0, {0.5f, 0.5f, 0.5f}, 2},
      {"one step across many loops", 0.1f, true, 0.05f, {0.36f}, 4},
      {"exactly on the event time", 1, false, 0.5f, {0.25f, 0.25f, 0.25f}, 1},
      {"end of a one-shot fires once", 1, false, 1, {0.6f, 0.6f, 0.6f}, 1},
      {"past the end of a one-shot never", 1, false, 1.5f, {1, 1}, 0},
      {"empty clip fires its events once", 0, true, 0, {0.1f, 0.1f}, 1},
      {"negative steps move nothing", 1, true, 0.5f, {-3, 0.2f}, 0},
  };
  LoadScene(R"([ { "name": "O", "components": { "BlowReceiverForAnimatorTest": {} } } ])");
  auto* owner = Find<BlowReceiverForAnimatorTest>("O");
  for (const Case& c : cases) {
    // Start is given the address of the clip, so the clip is declared before the playhead and
    // outlives it.
    AnimationClip clip{"c", c.length, c.loop, {{c.eventTime, "RealAttack", {}}}};
    ClipPlayhead head;
    head.Start(&clip);
    // The probe is shared by the cases, so its count is cleared before each one.
    owner->blows = 0;
    for (float s : c.steps) head.Advance(s, *owner);
    EXPECT_EQ(owner->blows, c.expected) << c.what;
  }
}

TEST_F(ClipPlayheadTest, EventsFireInTimeOrderWhateverTheDataOrder) {
  LoadScene(R"([ { "name": "O", "components": { "BlowReceiverForAnimatorTest": {} } } ])");
  auto* owner = Find<BlowReceiverForAnimatorTest>("O");
  AnimationClip clip{
      "c", 1, false, {{0.9f, "DoEvent", {3}}, {0.1f, "DoEvent", {1}}, {0.5f, "DoEvent", {2}}}};
  ClipPlayhead head;
  head.Start(&clip);
  // One step of 2 passes the three events and the end of the clip together. The events must still
  // fire by time, and the normalized time stops at 1 instead of reaching 2.
  head.Advance(2, *owner);
  EXPECT_EQ(owner->args, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(head.Finished());
  EXPECT_FLOAT_EQ(head.NormalizedTime(), 1);
}

TEST_F(ClipPlayheadTest, LegacyAnimationPlaysForItsLengthWhenShown) {
  LoadScene(R"([ { "name": "Flourish", "active": false, "components": {
      "Animation": { "clip": { "name": "built", "length": 0.5 } } } } ])");
  auto* a = Find<Animation>("Flourish");
  EXPECT_FALSE(a->IsPlaying());
  // Becoming active is enough to start the clip; Play is not called. After 0.4 s it is still
  // within its 0.5 s, and after 0.6 s it has ended by itself.
  FindObject("Flourish")->SetActive(true);
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_FLOAT_EQ(a->Length(), 0.5f);
  RunSeconds(0.4);
  EXPECT_TRUE(a->IsPlaying());
  RunSeconds(0.2);
  EXPECT_FALSE(a->IsPlaying());
  // A clip that has run out can be started again by hand, and Stop ends it at once, without a
  // frame in between.
  a->Play();
  EXPECT_TRUE(a->IsPlaying());
  a->Stop();
  EXPECT_FALSE(a->IsPlaying());
}

}  // namespace
}  // namespace stk
