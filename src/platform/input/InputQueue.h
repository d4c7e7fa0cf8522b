#pragma once
// Raw input of one frame, as the window collects it and the engine drains it.
//
// Every pointing device ends up as PointerSample records: the left mouse button is pointer
// 0, touch fingers are 1000 and up, and the desktop's wheel zoom and right-drag pan arrive
// as synthetic pointers (900/901 and 902, see PointerMapper) so that they go through the
// same gesture code as fingers. Positions are pixels with the origin at the bottom-left.
#include <glm/vec2.hpp>

#include <vector>

namespace stk {

struct PointerSample {
  enum class Phase { Down, Move, Up };
  int id = 0;
  glm::vec2 position{0.0f};
  Phase phase = Phase::Down;
};

enum class Key { Escape, F11 };

struct KeyEvent {
  Key key = Key::Escape;
};

// What one frame brought, in arrival order per kind.
struct InputBatch {
  std::vector<PointerSample> pointers;
  std::vector<KeyEvent> keys;
  bool quitRequested = false;
};

class InputQueue {
 public:
  void PushPointer(const PointerSample& sample) { pending_.pointers.push_back(sample); }
  void PushKey(Key key) { pending_.keys.push_back({key}); }
  void RequestQuit() { pending_.quitRequested = true; }

  // Hands over everything queued since the last call and starts afresh.
  InputBatch Drain();
  bool Empty() const;

 private:
  InputBatch pending_;
};

}  // namespace stk
