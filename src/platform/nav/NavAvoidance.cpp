#include "platform/nav/NavAvoidance.h"

#include <DetourCommon.h>

#include <cfloat>
#include <cmath>

namespace stk {

namespace {

// Detour's constants, as its sampler uses them.
constexpr float kPi = 3.14159265f;
constexpr float kMovingEps = 0.0001f;  // a relative speed (squared) below this never meets
constexpr float kParallelEps = 1e-6f;  // a run this parallel to a wall never crosses it
constexpr float kTouch = 0.01f;        // a wall nearer than this is touched

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

void NavAvoidance::AddCircle(const float* pos, float rad, const float* vel, const float* dvel) {
  if (ncircles_ >= kMaxCircles) return;
  Circle& c = circles_[ncircles_++];
  dtVcopy(c.p, pos);
  c.rad = rad;
  dtVcopy(c.vel, vel);
  dtVcopy(c.dvel, dvel);
}

void NavAvoidance::AddSegment(const float* p, const float* q) {
  if (nsegments_ >= kMaxSegments) return;
  Segment& s = segments_[nsegments_++];
  dtVcopy(s.p, p);
  dtVcopy(s.q, q);
}

// Detour's preparation (the side each walker is passed on, the walls touched), and the
// parts of each candidate's tests that are the same for every candidate.
void NavAvoidance::Prepare(const float* pos, float rad, const float* dvel) {
  const float orig[3] = {0, 0, 0};
  for (int i = 0; i < ncircles_; ++i) {
    Circle& c = circles_[i];
    float dv[3];
    dtVsub(c.dp, c.p, pos);
    dtVnormalize(c.dp);
    dtVsub(dv, c.dvel, dvel);
    const float a = dtTriArea2D(orig, c.dp, dv);
    if (a < 0.01f) {
      c.np[0] = -c.dp[2];
      c.np[2] = c.dp[0];
    } else {
      c.np[0] = c.dp[2];
      c.np[2] = -c.dp[0];
    }
    // The sweep of the walker against this circle: s = its place - the walker's, and
    // dot(s, s) - (r0 + r1)^2.
    c.sx = c.p[0] - pos[0];
    c.sz = c.p[2] - pos[2];
    const float r = rad + c.rad;
    c.c = (c.sx * c.sx + c.sz * c.sz) - r * r;
  }
  for (int i = 0; i < nsegments_; ++i) {
    Segment& s = segments_[i];
    float t;
    s.touch = dtDistancePtSegSqr2D(pos, s.p, s.q, t) < dtSqr(kTouch);
    s.vx = s.q[0] - s.p[0];
    s.vz = s.q[2] - s.p[2];
    s.wx = pos[0] - s.p[0];
    s.wz = pos[2] - s.p[2];
    s.pvw = s.vz * s.wx - s.vx * s.wz;
    s.nx = -s.vz;
    s.nz = s.vx;
  }
}

// Detour's penalty of one candidate velocity: away from the desired and the current
// velocity, the side walkers are passed on, and the time to the first impact; a candidate
// that cannot beat minPenalty any more returns minPenalty.
float NavAvoidance::Score(const float* vcand, const float* vel, const float* dvel,
                          float minPenalty) const {
  const float ddx = dvel[0] - vcand[0], ddz = dvel[2] - vcand[2];
  const float dcx = vel[0] - vcand[0], dcz = vel[2] - vcand[2];
  const float vpen = params_.weightDesVel * (std::sqrt(ddx * ddx + ddz * ddz) * invVmax_);
  const float vcpen = params_.weightCurVel * (std::sqrt(dcx * dcx + dcz * dcz) * invVmax_);

  const float minPen = minPenalty - vpen - vcpen;
  const float tThreshold = (params_.weightToi / minPen - 0.1f) * params_.horizTime;
  if (tThreshold - params_.horizTime > -FLT_EPSILON) return minPenalty;

  float tmin = params_.horizTime;
  float side = 0;
  int nside = 0;
  // The candidate's part of each relative velocity (2 vcand - vel - the other's velocity).
  const float ax = vcand[0] * 2 - vel[0];
  const float az = vcand[2] * 2 - vel[2];
  for (int i = 0; i < ncircles_; ++i) {
    const Circle& c = circles_[i];
    const float vx = ax - c.vel[0];
    const float vz = az - c.vel[2];
    const float front = (c.dp[0] * vx + c.dp[2] * vz) * 0.5f + 0.5f;
    const float aside = (c.np[0] * vx + c.np[2] * vz) * 2;
    side += Clamp01(front < aside ? front : aside);
    nside++;
    // The sweep of two circles.
    float a = vx * vx + vz * vz;
    if (a < kMovingEps) continue;
    const float b = vx * c.sx + vz * c.sz;
    const float d = b * b - a * c.c;
    if (d < 0.0f) continue;
    a = 1.0f / a;
    const float rd = std::sqrt(d);
    float htmin = (b - rd) * a;
    const float htmax = (b + rd) * a;
    // Overlapping: avoid more.
    if (htmin < 0.0f && htmax > 0.0f) htmin = -htmin * 0.5f;
    if (htmin >= 0.0f && htmin < tmin) {
      tmin = htmin;
      if (tmin < tThreshold) return minPenalty;
    }
  }
  for (int i = 0; i < nsegments_; ++i) {
    const Segment& s = segments_[i];
    float htmin = 0;
    if (s.touch) {
      // Walking away from a wall it touches is free; into it, an impact at once.
      if (s.nx * vcand[0] + s.nz * vcand[2] < 0.0f) continue;
      htmin = 0.0f;
    } else {
      // The run's crossing of the wall within a second.
      float d = vcand[2] * s.vx - vcand[0] * s.vz;
      if (std::fabs(d) < kParallelEps) continue;
      d = 1.0f / d;
      htmin = s.pvw * d;
      if (htmin < 0 || htmin > 1) continue;
      const float u = (vcand[2] * s.wx - vcand[0] * s.wz) * d;
      if (u < 0 || u > 1) continue;
    }
    // Walls are avoided less.
    htmin *= 2.0f;
    if (htmin < tmin) {
      tmin = htmin;
      if (tmin < tThreshold) return minPenalty;
    }
  }
  if (nside) side /= static_cast<float>(nside);
  const float spen = params_.weightSide * side;
  const float tpen = params_.weightToi * (1.0f / (0.1f + tmin * invHorizTime_));
  return vpen + vcpen + spen + tpen;
}

void NavAvoidance::Turns(int divs) {
  if (divs == turnsDivs_) return;
  const float da = (1.0f / static_cast<float>(divs)) * kPi * 2;
  ca_ = cosf(da);
  sa_ = sinf(da);
  chalf_ = cosf(da * 0.5f);
  shalf_ = sinf(da * 0.5f);
  turnsDivs_ = divs;
}

int NavAvoidance::SampleVelocityAdaptive(const float* pos, float rad, float vmax, const float* vel,
                                         const float* dvel, float* nvel,
                                         const dtObstacleAvoidanceParams& params) {
  Prepare(pos, rad, dvel);
  params_ = params;
  invHorizTime_ = 1.0f / params_.horizTime;
  invVmax_ = vmax > 0 ? 1.0f / vmax : FLT_MAX;
  dtVset(nvel, 0, 0, 0);

  // The sampling pattern, turned to the desired velocity: the centre, then rings of
  // divisions, every other ring turned by half a division.
  const int nd = dtClamp(static_cast<int>(params_.adaptiveDivs), 1, DT_MAX_PATTERN_DIVS);
  const int nr = dtClamp(static_cast<int>(params_.adaptiveRings), 1, DT_MAX_PATTERN_RINGS);
  const int depth = static_cast<int>(params_.adaptiveDepth);
  Turns(nd);
  const float ca = ca_, sa = sa_;
  float ddir[6];
  dtVcopy(ddir, dvel);
  {
    float d = std::sqrt(ddir[0] * ddir[0] + ddir[2] * ddir[2]);
    if (d != 0) {
      d = 1.0f / d;
      ddir[0] *= d;
      ddir[2] *= d;
    }
  }
  ddir[3] = ddir[0] * chalf_ - ddir[2] * shalf_;
  ddir[5] = ddir[0] * shalf_ + ddir[2] * chalf_;
  ddir[4] = ddir[1];

  float pat[(DT_MAX_PATTERN_DIVS * DT_MAX_PATTERN_RINGS + 1) * 2];
  int npat = 0;
  pat[0] = 0;
  pat[1] = 0;
  npat++;
  for (int j = 0; j < nr; ++j) {
    const float r = static_cast<float>(nr - j) / static_cast<float>(nr);
    pat[npat * 2 + 0] = ddir[(j % 2) * 3] * r;
    pat[npat * 2 + 1] = ddir[(j % 2) * 3 + 2] * r;
    float* last1 = pat + npat * 2;
    float* last2 = last1;
    npat++;
    for (int i = 1; i < nd - 1; i += 2) {
      pat[npat * 2 + 0] = last1[0] * ca + last1[1] * sa;
      pat[npat * 2 + 1] = -last1[0] * sa + last1[1] * ca;
      pat[npat * 2 + 2] = last2[0] * ca - last2[1] * sa;
      pat[npat * 2 + 3] = last2[0] * sa + last2[1] * ca;
      last1 = pat + npat * 2;
      last2 = last1 + 2;
      npat += 2;
    }
    if ((nd & 1) == 0) {
      // The last point of an even ring, opposite the first. (Detour writes it one place too
      // far on and scores the place it left unwritten; the game's pattern is odd.)
      pat[npat * 2 + 0] = last2[0] * ca - last2[1] * sa;
      pat[npat * 2 + 1] = last2[0] * sa + last2[1] * ca;
      npat++;
    }
  }

  float cr = vmax * (1.0f - params_.velBias);
  float res[3];
  dtVset(res, dvel[0] * params_.velBias, 0, dvel[2] * params_.velBias);
  const float reach = dtSqr(vmax + 0.001f);
  int ns = 0;
  for (int k = 0; k < depth; ++k) {
    float minPenalty = FLT_MAX;
    float bvel[3];
    dtVset(bvel, 0, 0, 0);
    for (int i = 0; i < npat; ++i) {
      float vcand[3];
      vcand[0] = res[0] + pat[i * 2 + 0] * cr;
      vcand[1] = 0;
      vcand[2] = res[2] + pat[i * 2 + 1] * cr;
      if (dtSqr(vcand[0]) + dtSqr(vcand[2]) > reach) continue;
      const float penalty = Score(vcand, vel, dvel, minPenalty);
      ns++;
      if (penalty < minPenalty) {
        minPenalty = penalty;
        dtVcopy(bvel, vcand);
      }
    }
    dtVcopy(res, bvel);
    cr *= 0.5f;
  }
  dtVcopy(nvel, res);
  return ns;
}

}  // namespace stk
