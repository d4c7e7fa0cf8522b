#pragma once
// The state-dump sections every run has, whatever the game adds: frame count, real and game
// time, time scale, the loaded scenes, the engine settings and the haptic call counts.
namespace stk {

class BaseDump {
 public:
  // Registers the sections; call before the game adds its own so that they come first.
  static void Register();
};

}  // namespace stk
