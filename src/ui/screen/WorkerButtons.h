#pragma once

namespace stk {

class Building;

// The worker buttons of the building panel and of the overview's lines. A press tests the
// building again (the button's state may be a refresh old: a building under construction has no
// workers, and a full one takes no more) and gives the accepted or refused feedback.
class WorkerButtons {
 public:
  // True when a free citizen joined the building.
  static bool Add(Building* building);
  // True when one of the building's workers was withdrawn.
  static bool Remove(Building* building);
};

}  // namespace stk
