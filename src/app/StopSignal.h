#pragma once
// Ctrl-C and SIGTERM end a run the orderly way (exit handlers, state dump) instead of
// killing it between two writes.
namespace stk {

class StopSignal {
 public:
  static void Install();
  static bool Requested();
  static void Reset();
};

}  // namespace stk
