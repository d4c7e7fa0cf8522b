#pragma once
// Where content sits inside a rectangle: text in its box, cells in a layout.
#include "platform/reflect/Codec.h"

namespace stk {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
STK_ENUM(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
         "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 upper, 0.5 middle, 1 lower (counted downwards from the top edge).
inline float VerticalFraction(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace stk
