#pragma once
// The few game events sent to the analytics and app-events services: the start of a level's
// play, its end at application exit with the time played, and new building stages.
#include <string>

namespace stk {

class AnalyticsHelper {
 public:
  // Game time (scaled, seconds since start) at the last LevelStart.
  static float LevelTime;

  static void Init();
  static void LevelStart();
  static void LevelEnd();
  static void SkinUnlock(const std::string& skin_type, const std::string& skin_name);

  // Whole seconds, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
  static int RoundHalfEven(double seconds);
};

}  // namespace stk
