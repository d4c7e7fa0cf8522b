#pragma once
// The number of the level scene being played, part of every per-level persistent key. The
// scene loader sets it before a level loads; the level's game loop reads it.
namespace stk {

struct LevelState {
  static inline int CurrentLevel = 1;
};

}  // namespace stk
