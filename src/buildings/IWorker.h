#pragma once
// What buildings and the game loop ask of a citizen. The citizen component implements it;
// until then tests and other callers reach citizens only through this face.
#include <glm/vec3.hpp>

namespace stk {

class Building;
class IActionPoint;
class SceneObject;

class IWorker {
 public:
  virtual ~IWorker() = default;

  virtual SceneObject* WorkerObject() const = 0;
  virtual Building* GetCurrentBuilding() const = 0;
  virtual void SetCurrentBuilding(Building* building) = 0;
  virtual bool IsBusy() const = 0;
  // Fighting a wave: such a citizen is sent nowhere else until the wave is over.
  virtual bool IsDefending() const { return false; }
  virtual void SetBusy(bool busy) = 0;
  virtual float Health() const = 0;
  virtual bool IsAlive() const = 0;
  virtual float Hunger() const = 0;
  virtual float Sleep() const = 0;

  virtual void MoveToActionPoint(IActionPoint* point) = 0;
  // Instant move of the navigation agent, no walking.
  virtual void Warp(const glm::vec3& position) = 0;
  virtual void FreeWalk() = 0;
  // Puts down whatever the citizen carries.
  virtual void PutDownCarry() = 0;
  virtual void EatEnd() = 0;
  virtual void SleepEnd() = 0;
  virtual void DefendEnemy(IActionPoint* point) = 0;
};

}  // namespace stk
