#pragma once
// The application's trips to the background (a phone's home button, a call, a minimised
// window). Going there runs every component's pause handler, which stores what a phone
// could lose while it ends the app unseen (the level's last visit); no frame runs until the
// app comes back, so the wave countdown and the day clock stand where they were. Coming back
// moves the UTC clock on first where the time away was only simulated.
namespace stk {

class BackgroundPause {
 public:
  static void Enter();
  // awaySeconds: how long the app was away; moveClock: the UTC clock did not see that time
  // pass by itself (a simulated clock, or a scripted stay) and is moved on by it.
  static void Leave(double awaySeconds, bool moveClock);
  // A scripted stay of `seconds`: Enter, then Leave with the clock moved on.
  static void Simulate(double seconds);
};

}  // namespace stk
