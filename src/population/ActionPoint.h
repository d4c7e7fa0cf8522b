#pragma once
// A marked spot where a citizen goes, stays a while with an animation and an icon, and then
// moves on to one of the points linked after it. A point that takes one citizen at a time
// is reserved by deactivating its scene object.
#include <vector>

#include "buildings/IActionPoint.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/SpriteCodec.h"
#include "population/CitizenEnums.h"

namespace stk {

class Citizen;

class ActionPoint : public Component, public IActionPoint {
  STK_COMPONENT(ActionPoint)

 public:
  static void Reflect(TypeBuilder<ActionPoint>& t);

  bool onlyOne = true;
  float stoppingDistance = 2;
  bool rotateToForward = false;
  std::vector<ActionPoint*> nextActionPoints;
  float stayTime = 2;
  CitizenIdleType idleAnim = CitizenIdleType::Happy;
  CitizenMoveType moveAnim = CitizenMoveType::Walk;
  CarryObject carryObject = CarryObject::Hammer;
  bool showSprite = true;
  bool showFill = true;
  Sprite iconSprite = kNoSprite;
  Event<Citizen*> OnAgentEnter;
  Event<Citizen*> OnAgentExit;

  float StoppingDistance() const { return stoppingDistance; }
  const std::vector<ActionPoint*>& NextActionPoints() const { return nextActionPoints; }
  bool OnlyOne() const { return onlyOne; }
  float StayTime() const { return stayTime; }
  // Free while its scene object is active in the hierarchy.
  bool IsFree() const;

  // A linked point: the only one whatever its state, else a random one of the free points
  // (all points when inactive ones are included); null when none is left.
  ActionPoint* RandNextPoint(bool includeInactive) const;

  void StartMoveTo(Citizen* citizen);
  void BreakMoveTo();
  void OnEnter(Citizen* citizen);
  void OnExit(Citizen* citizen, bool abandon);
  void SetCarry(Citizen* citizen);
  void ClearCarry(Citizen* citizen);
  Routine C_Wait(Citizen* citizen);

  // Scene events hand the citizen over as a component.
  void SetCarryFrom(Component* citizen);
  void ClearCarryFrom(Component* citizen);

  // The face buildings and the game loop use.
  SceneObject* PointObject() const override { return Object(); }
  std::vector<IActionPoint*> NextPoints() const override;
  IActionPoint* GetRandNextPoint(bool withoutInactive) const override {
    return RandNextPoint(!withoutInactive);
  }

 private:
  void Release();
};

}  // namespace stk
