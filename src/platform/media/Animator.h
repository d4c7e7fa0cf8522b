#pragma once
// A small state machine of clips driven by parameters addressed by hashed names: integer,
// float and bool values and triggers. Scene data gives the clips, the states and the
// transitions; game code sets parameters (SetInteger(StringToHash("State"), 2)) or plays a
// state directly. Clip events call methods on the object's components as their time passes.
//
// Each frame: the first transition that holds is taken (a transition to the state already
// playing is skipped unless a trigger asks for it), then the state's clip advances by the
// scaled frame step times `speed` and the state's speed. Reactivation starts over in the
// default state, keeping parameter values but dropping pending triggers.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/media/AnimationClip.h"
#include "platform/media/AnimatorState.h"
#include "platform/media/AnimatorTransition.h"
#include "platform/media/ClipPlayhead.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Animator : public Component {
  STK_COMPONENT(Animator)
 public:
  static void Reflect(TypeBuilder<Animator>& t) {
    t.Field("clips", &Animator::clips)
        .Field("states", &Animator::states)
        .Field("transitions", &Animator::transitions)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play))
        .Method("SetTrigger",
                static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
  }

  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state
  float speed = 1;
  // Clips advance in real time, also while the game's time scale is 0 (a pointer that
  // must move while a prompt holds the game).
  bool unscaledTime = false;

  // Stable 32-bit FNV-1a of the name, as an int (the same value on every run and platform).
  static constexpr int StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
      h ^= static_cast<unsigned char>(c);
      h *= 16777619u;
    }
    return static_cast<int>(h);
  }

  void SetInteger(int id, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const;
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;
  void SetTrigger(int id);
  void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
  bool IsTriggerSet(int id) const { return FindTrigger(id) >= 0; }

  // Enters the state at once, from the start of its clip. Unknown names log an error.
  void Play(const std::string& state);
  void Play(int stateHash);

  const std::string& CurrentStateName() const;  // empty when there are no states
  bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
  float NormalizedTime() const { return playhead_.NormalizedTime(); }
  float StateTime() const { return playhead_.Time(); }
  const AnimationClip* CurrentClip() const { return playhead_.Clip(); }

  // Call after changing clips, states or transitions from code (a change of the number of
  // clips or states is noticed by itself and starts over in the default state).
  void Rebuild();

  void OnEnable() override;
  void Update() override;

 private:
  struct Test {
    bool trigger = false;
    int id = 0;    // parameter or trigger hash
    int slot = 0;  // a parameter's place in values_
    int equals = 0;
  };
  struct Arrow {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<Test> tests;  // all must hold; none: the clip has played through
    bool hasTrigger = false;
  };

  bool Stale() const;
  void StartOver();
  int FindState(std::string_view name) const;
  const AnimationClip* FindClip(std::string_view name) const;
  bool Holds(const Arrow& a) const;
  bool AddTest(const AnimatorCondition& c, Arrow& a);
  bool TryTransition();
  void Enter(int state);
  int FindValue(int id) const;
  int ValueSlot(int id);  // adds the parameter (at 0) when it is new
  void SetValue(int id, double value);
  int FindTrigger(int id) const;
  bool ClipOver() const { return playhead_.Finished() || playhead_.Loops() > 0; }

  std::vector<Arrow> arrows_;
  std::vector<const AnimationClip*> stateClips_;
  const AnimationClip* builtClips_ = nullptr;  // where clips lay when the graph was built
  std::size_t builtClipCount_ = 0;
  std::size_t builtStateCount_ = 0;
  int current_ = -1;
  ClipPlayhead playhead_;
  // An animator has a handful of parameters and triggers: flat lists searched in order beat
  // hashing, and the arrows keep each parameter's place so a test is one load.
  std::vector<std::pair<int, double>> values_;  // ints, floats and bools (as 0/1)
  std::vector<int> triggers_;
  // The arrows were tried and none held; until a value, a trigger, the state or the clip's
  // being over changes, none can, and the frame skips trying them again.
  bool settled_ = false;
  bool settledOver_ = false;
};

}  // namespace stk
