#pragma once
// An arrow of an animator's graph. The condition is one of:
//   { "param": "State", "equals": 2 }  an integer (or bool as 0/1) parameter has a value;
//   { "trigger": "Die" }               a trigger is set (and is used up by this arrow);
//   {} (or none)                       the clip of the state it leaves has played through.
// "conditions": [ ... ] adds more of these; all must hold ("State" is 3 and "AttackType" 1).
// "from": "Any" leaves every state. Arrows are tried in list order; the first that holds wins.
#include <string>
#include <vector>

#include "platform/reflect/TypeBuilder.h"

namespace stk {

struct AnimatorCondition {
  std::string param;
  int equals = 0;
  std::string trigger;

  static void Reflect(RecordBuilder<AnimatorCondition>& r) {
    r.Field("param", &AnimatorCondition::param)
        .Field("equals", &AnimatorCondition::equals)
        .Field("trigger", &AnimatorCondition::trigger);
  }
};

struct AnimatorTransition {
  static constexpr const char* kAnyState = "Any";

  std::string from = kAnyState;
  std::string to;
  AnimatorCondition condition;
  std::vector<AnimatorCondition> conditions;

  static void Reflect(RecordBuilder<AnimatorTransition>& r) {
    r.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("condition", &AnimatorTransition::condition)
        .Field("conditions", &AnimatorTransition::conditions);
  }
};

}  // namespace stk
