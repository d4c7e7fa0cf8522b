#pragma once
// The tutorial's pointing hand: points at a fixed place, follows a moving object, or plays a
// looping move between two points. At most one follow or move routine runs at a time.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "tutorial/HandState.h"

namespace stk {

class Animator;
class Transform;

class TutorHand : public Component {
  STK_COMPONENT(TutorHand)

 public:
  static void Reflect(TypeBuilder<TutorHand>& t);

  static TutorHand* Instance;

  SceneObject* hand = nullptr;
  Animator* anim = nullptr;
  RoutineHandle handRoutine;
  // Screen widgets (paths in the loaded scenes) the hand picture never covers when it
  // points at a fixed place; it also stays inside the screen's safe rectangle.
  std::vector<std::string> keepClearOf;

  static glm::vec2 ConvertPos(const glm::vec3& pos);

  void Awake() override;
  void OnDestroy() override;
  // Poses the picture for the animator's clip: a tap for Clicking, pressed for ClickDown,
  // let go for ClickUp, a figure of eight for Eight.
  void Update() override;

  void Hide();
  void HandPoint(glm::vec3 pos, bool isWorld, HandState state, float zRot);
  void HandPoint(Transform* target, glm::vec3 offset, bool isWorld, HandState state, float zRot);
  void MoveFromTo(glm::vec3 fromPos, bool isWorldFrom, glm::vec3 toPos, bool isWorldTo,
                  float timeTo, float delay, HandState state, float zRot);
  void MoveFromTo(glm::vec3 fromPos, bool isWorldFrom, glm::vec3 toPos, bool isWorldTo,
                  float timeTo, float delay, HandState stateOnStart, HandState stateOnEnd,
                  float zRot);
  void MoveFromTo(glm::vec3 fromPos, bool isWorldFrom, glm::vec3 toPos, bool isWorldTo,
                  float timeTo, float timeBack, float delay, HandState state, float zRot);
  void MoveFromTo(glm::vec3 fromPos, bool isWorldFrom, glm::vec3 toPos, bool isWorldTo,
                  float timeTo, float timeBack, float delay, HandState stateOnStart,
                  HandState stateOnEnd, HandState stateOnBackStart, HandState stateOnBackEnd,
                  float zRot);

  // The target is held by its object's id, so a target destroyed meanwhile ends the follow.
  Routine C_HandPointTransform(std::uint64_t targetId, glm::vec3 offset, bool isWorld);
  Routine C_MoveFromTo(glm::vec2 from, glm::vec2 to, float timeTo, float timeBack, float delay,
                       HandState stateOnStart, HandState stateOnEnd, HandState stateOnBackStart,
                       HandState stateOnBackEnd);

  HandState State() const { return _state; }
  bool IsHandShown() const { return hand && hand->ActiveSelf(); }

 private:
  void BeginPointing(float zRot);
  void RestPose();
  void SetState(HandState state);
  void Place(glm::vec2 p);

  HandState _state = HandState::Static;
  glm::vec2 _picRest{0.0f};  // the picture's anchored position at rest
  bool _picPosed = false;
};

}  // namespace stk
