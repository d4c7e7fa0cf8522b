#pragma once
// A walker's choice of velocity among the other walkers and the walls near it: Detour's
// adaptive sampling (dtObstacleAvoidanceQuery::sampleVelocityAdaptive), giving the same
// velocity to the last bit, at a fraction of its cost. Each candidate velocity is scored
// against every obstacle with the same arithmetic in the same order; what does not depend on
// the candidate (an obstacle's offset, a wall's direction, the pattern's turns) is worked out
// once a query instead of once a candidate, and nothing is called through the library.
#include <DetourObstacleAvoidance.h>

namespace stk {

class NavAvoidance {
 public:
  static constexpr int kMaxCircles = 6;
  static constexpr int kMaxSegments = 8;

  void Reset() { ncircles_ = nsegments_ = 0; }
  // Another walker: its place, radius, velocity and desired velocity. Past kMaxCircles (or
  // kMaxSegments below) the obstacle is left out, as Detour does past its capacity.
  void AddCircle(const float* pos, float rad, const float* vel, const float* dvel);
  void AddSegment(const float* p, const float* q);
  int CircleCount() const { return ncircles_; }
  int SegmentCount() const { return nsegments_; }

  // The velocity for a walker at pos (radius rad, top speed vmax, velocity vel, desired
  // velocity dvel) into nvel; returns the number of candidates scored.
  int SampleVelocityAdaptive(const float* pos, float rad, float vmax, const float* vel,
                             const float* dvel, float* nvel,
                             const dtObstacleAvoidanceParams& params);

 private:
  struct Circle {
    float p[3], vel[3], dvel[3];
    float rad;
    float dp[3], np[3];  // towards it and to the side it is passed on
    float sx, sz, c;     // offset from the walker and the sweep's constant term
  };
  struct Segment {
    float p[3], q[3];
    bool touch;
    float vx, vz;  // q - p
    float wx, wz;  // walker - p
    float pvw;     // perp(q - p, walker - p)
    float nx, nz;  // the normal tested when touching
  };
  void Prepare(const float* pos, float rad, const float* dvel);
  float Score(const float* vcand, const float* vel, const float* dvel, float minPenalty) const;
  void Turns(int divs);

  Circle circles_[kMaxCircles];
  Segment segments_[kMaxSegments];
  int ncircles_ = 0;
  int nsegments_ = 0;

  dtObstacleAvoidanceParams params_{};
  float invHorizTime_ = 0;
  float invVmax_ = 0;
  // The pattern's turns for turnsDivs_ divisions (cos and sin of a division and of half one).
  int turnsDivs_ = 0;
  float ca_ = 0, sa_ = 0, chalf_ = 0, shalf_ = 0;
};

}  // namespace stk
