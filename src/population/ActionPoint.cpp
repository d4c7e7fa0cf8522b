/*
 * Carries a citizen through its stay at a spot. StartMoveTo takes the point and sets the
 * animations, OnEnter starts the timed wait on arrival, and the end of that wait calls OnExit,
 * which frees the point and lets the citizen pick its next one. The scene object's active flag is
 * the only record of a reservation.
 */
#include "population/ActionPoint.h"

#include "actors/PopulationRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "population/Citizen.h"

namespace stk {

STK_REGISTER_COMPONENT(ActionPoint)

void ActionPoint::Reflect(TypeBuilder<ActionPoint>& t) {
  t.Field("onlyOne", &ActionPoint::onlyOne)
      .Field("stoppingDistance", &ActionPoint::stoppingDistance)
      .Field("rotateToForward", &ActionPoint::rotateToForward)
      .Field("nextActionPoints", &ActionPoint::nextActionPoints)
      .Field("stayTime", &ActionPoint::stayTime)
      .Field("idleAnim", &ActionPoint::idleAnim)
      .Field("moveAnim", &ActionPoint::moveAnim)
      .Field("carryObject", &ActionPoint::carryObject)
      .Field("showSprite", &ActionPoint::showSprite)
      .Field("showFill", &ActionPoint::showFill)
      .Field("iconSprite", &ActionPoint::iconSprite)
      .Field("OnAgentEnter", &ActionPoint::OnAgentEnter)
      .Field("OnAgentExit", &ActionPoint::OnAgentExit)
      .Method("SetCarry", &ActionPoint::SetCarryFrom)
      .Method("ClearCarry", &ActionPoint::ClearCarryFrom)
      .Method("BreakMoveTo", &ActionPoint::BreakMoveTo);
}

bool ActionPoint::IsFree() const { return Object() && Object()->ActiveInHierarchy(); }

ActionPoint* ActionPoint::RandNextPoint(bool includeInactive) const {
  // A single link skips the filter below, so the result may be a taken point or a null entry.
  if (nextActionPoints.size() == 1) return nextActionPoints[0];
  std::vector<ActionPoint*> kept;
  for (ActionPoint* p : nextActionPoints) {
    if (p && (includeInactive || p->IsFree())) kept.push_back(p);
  }
  if (kept.empty()) return nullptr;
  return kept[static_cast<std::size_t>(population::RandRange(0, static_cast<int>(kept.size())))];
}

std::vector<IActionPoint*> ActionPoint::NextPoints() const {
  return {nextActionPoints.begin(), nextActionPoints.end()};
}

void ActionPoint::Release() {
  // A shared point is never switched off by StartMoveTo, so its active state is left alone.
  if (onlyOne) Object()->SetActive(true);
}

void ActionPoint::StartMoveTo(Citizen* citizen) {
  if (onlyOne) Object()->SetActive(false);
  citizen->SetIdleType(idleAnim);
  citizen->SetMoveType(moveAnim);
}

void ActionPoint::BreakMoveTo() { Release(); }

void ActionPoint::OnEnter(Citizen* citizen) {
  if (rotateToForward) {
    glm::vec3 forward = GetTransform().Forward();
    // LookAt takes a position, so the direction is added to the citizen's own place: it ends up
    // facing the way the point faces, not the point.
    citizen->GetTransform().LookAt(citizen->GetTransform().Position() + forward);
  }
  OnAgentEnter.Invoke(citizen);
  // On the citizen, so that the stay stops when the citizen is switched off.
  citizen->StartRoutine(C_Wait(citizen));
}

void ActionPoint::OnExit(Citizen* citizen, bool abandon) {
  // Released before the next point is chosen, so this one counts as free again if the links lead
  // back to it.
  Release();
  // MoveToActionPoint abandons the old point while already sending the citizen elsewhere, so no
  // next point is chosen here.
  if (abandon) return;
  // Runs before the event, so listeners may find the citizen already assigned to its next point.
  citizen->FinishActionPoint(this);
  OnAgentExit.Invoke(citizen);
}

void ActionPoint::SetCarry(Citizen* citizen) {
  if (citizen) citizen->SetCarry(carryObject);
}

void ActionPoint::ClearCarry(Citizen* citizen) {
  if (!citizen) return;
  // A spear or revolver stays in hand while a wave is on.
  if (citizen->IsWeaponed() && Citizen::ZombiesAbout()) return;
  citizen->SetCarry(CarryObject::None);
}

// A component that is not a citizen casts to null, which SetCarry ignores.
void ActionPoint::SetCarryFrom(Component* citizen) { SetCarry(dynamic_cast<Citizen*>(citizen)); }

void ActionPoint::ClearCarryFrom(Component* citizen) {
  ClearCarry(dynamic_cast<Citizen*>(citizen));
}

Routine ActionPoint::C_Wait(Citizen* citizen) {
  float status = 0;
  ICitizenBubble* ui = citizen->GetCitizenUI();
  if (showSprite && showFill) {
    if (ui) {
      ui->Set(iconSprite);
      ui->Show();
    }
    co_await NextFrame();
    while (true) {
      // Adds the frame's share of the stay: with a stay of 2 seconds, a frame of 0.5 adds 0.25. A
      // stay of zero or less completes on the first pass.
      status += stayTime > 0 ? Time::DeltaTime() / stayTime : 1.0f;
      if (ui) ui->SetFill(status);
      if (status >= 1.0f) break;
      co_await NextFrame();
    }
    // The icon may have replaced a hunger or sleep marker; this puts the marker back, or hides the
    // bubble when there is no need to show.
    citizen->CirizenUIFillEnd();
  } else if (showSprite) {
    if (ui) {
      ui->Set(iconSprite);
      ui->Show();
      ui->SetFill(0);
    }
    co_await Seconds(stayTime);
    citizen->CirizenUIFillEnd();
  } else {
    co_await Seconds(stayTime);
  }
  OnExit(citizen, false);
}

}  // namespace stk
