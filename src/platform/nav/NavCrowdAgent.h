#pragma once
// The crowd's state for one agent: position on the mesh, velocities, the path corridor and
// the local walls, the move request and its resolved target.
#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourPathCorridor.h>

#include <memory>

#include "platform/nav/NavAgentParams.h"

namespace stk {

struct NavCrowdAgent {
  static constexpr int kMaxCorners = 6;
  static constexpr int kMaxNeighbours = 6;

  bool inUse = false;
  bool onMesh = false;
  NavAgentParams params;

  float pos[3] = {};
  float vel[3] = {};     // actual velocity
  float dvel[3] = {};    // desired velocity (towards the next corner)
  float nvel[3] = {};    // desired velocity after avoidance
  bool avoided = false;  // nvel came from avoidance sampling (not the straight desire)
  // The neighbour list must be found this step (a new or moved agent), not kept from the last.
  bool neighboursStale = true;

  std::unique_ptr<dtPathCorridor> corridor;
  dtLocalBoundary boundary;  // kept beside the rest: it is read every step

  // Move request: `requested` as asked, `target` the nearest reachable point of it.
  bool hasTarget = false;
  bool pending = false;
  bool partial = false;
  float requested[3] = {};
  float target[3] = {};
  float remaining = 0;

  float corners[kMaxCorners * 3] = {};
  unsigned char cornerFlags[kMaxCorners] = {};
  dtPolyRef cornerPolys[kMaxCorners] = {};
  int ncorners = 0;
  // The corners were found from the corridor as it is (its path and place are unchanged).
  bool cornersFresh = false;
  // The corners may be kept while the agent walks straight on towards the first of them
  // along the same corridor: where they were found, the path beyond the first corner, and
  // the corridor's start then.
  bool cornersKept = false;
  float cornersFrom[3] = {};
  float cornersTail = 0;
  dtPolyRef cornersFirstPoly = 0;
  int cornersPathCount = 0;

  int neighbours[kMaxNeighbours] = {};
  float neighbourDist[kMaxNeighbours] = {};
  int nneighbours = 0;
};

}  // namespace stk
