#pragma once
// The shared canvas that world markers (IWorldMarker) move onto when the level opens, as the
// level's scene check looks for it.
namespace stk {

class IWorldCanvas {
 public:
  virtual ~IWorldCanvas() = default;
};

}  // namespace stk
