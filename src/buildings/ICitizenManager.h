#pragma once
// The citizen manager as buildings and the game loop see it.
#include <vector>

namespace stk {

class IWorker;

class ICitizenManager {
 public:
  virtual ~ICitizenManager() = default;

  // Living citizens without a building, in the order they became free.
  virtual std::vector<IWorker*>& FreeWorkers() = 0;
  // Every citizen taken from the pool and not yet returned.
  virtual std::vector<IWorker*> AllWorkers() const = 0;
  // First free citizen, removed from the free list; null when none.
  virtual IWorker* TakeCitizen() = 0;
  // Worker slots may have changed: let citizens arrive as needed.
  virtual void OnAgentsSlotsChange() = 0;
};

}  // namespace stk
