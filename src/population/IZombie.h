#pragma once
// A zombie as the citizens who fight it see it, and the zombies of a level as they look for
// one. The zombies (defence/) show these faces, so the citizens' combat code never names them.
#include <glm/vec3.hpp>
#include <string>

#include "actors/IHealth.h"

namespace stk {

class Citizen;

class IZombie : public IHealth {
 public:
  virtual glm::vec3 ZombiePosition() const = 0;
  virtual const std::string& ZombieName() const = 0;
  // Turns on the citizen who strikes it.
  virtual void Chase(Citizen* citizen) = 0;
};

class IZombieFinder {
 public:
  virtual ~IZombieFinder() = default;

  // The active zombie nearest to `from` closer than sqrt(maxDistSqr), or none.
  virtual IZombie* NearestZombie(const glm::vec3& from, float maxDistSqr) = 0;
};

}  // namespace stk
