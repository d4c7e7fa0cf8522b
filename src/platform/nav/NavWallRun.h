#pragma once
// Whether a walker's straight run meets a wall segment, scored the way the avoidance sampler
// scores a candidate velocity: the ray from pos along vel (metres a second) is followed for
// one second, and a segment that the walker already touches (closer than 1 cm) counts as met
// whichever way it walks.
#include <DetourCommon.h>

#include <cmath>

namespace stk {

// p and q are the segment's ends; all three points are (x, y, z) with y ignored.
inline bool RunMeetsWall(const float* pos, const float* vel, const float* p, const float* q) {
  float along = 0;
  if (dtDistancePtSegSqr2D(pos, p, q, along) < 0.01f * 0.01f) return true;
  // Crossing within a second: the sampler's ray-segment test (parallel counts as missing).
  float s[3], w[3];
  dtVsub(s, q, p);
  dtVsub(w, pos, p);
  float d = dtVperp2D(vel, s);
  if (std::fabs(d) < 1e-6f) return false;
  d = 1.0f / d;
  const float t = dtVperp2D(s, w) * d;
  if (t < 0 || t > 1) return false;
  const float u = dtVperp2D(vel, w) * d;
  return u >= 0 && u <= 1;
}

}  // namespace stk
