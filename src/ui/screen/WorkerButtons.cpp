/*
 * Carries out a worker button's press: the tests and the attempt form one condition, whose result
 * picks the feedback and goes back to the caller.
 */
#include "ui/screen/WorkerButtons.h"

#include "buildings/Building.h"
#include "ui/screen/PanelFeedback.h"

namespace stk {

namespace {
bool Feedback(bool done) {
  if (done) {
    PanelFeedback::Accepted();
  } else {
    PanelFeedback::Refused();
  }
  return done;
}
}  // namespace

bool WorkerButtons::Add(Building* b) {
  // The attempt stands last, so it runs only when the building exists, is not upgrading and has
  // room.
  return Feedback(b && !b->IsUpgrading() &&
                  static_cast<int>(b->Citizens.size()) < b->MaxCitizens() &&
                  b->TryAddCitizen(nullptr));
}

bool WorkerButtons::Remove(Building* b) { return Feedback(b && b->RemoveCitizen(nullptr)); }

}  // namespace stk
