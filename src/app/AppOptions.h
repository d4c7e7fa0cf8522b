#pragma once
// What the command line asked for, already checked.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/DateTime.h"
#include "platform/ui/Screen.h"

namespace stk {

struct AppOptions {
  bool headless = false;
  std::optional<double> seconds;  // real seconds of frames before the run ends
  std::string saveDir;            // empty: the platform default
  std::optional<DateTime> utc;    // start of the simulated UTC clock
  std::optional<std::uint64_t> seed;
  int sdkLevel = 33;
  int width = 1280;
  int height = 720;
  std::string script;
  std::string dumpState;
  std::string checkScene;
  std::string screenshot;
  std::string frameTimes;   // CSV of every displayed frame's time (window runs)
  std::string dataDir;      // always filled after parsing
  std::string traceWrites;  // journal of every store write (the crash harness reads it)
  bool autoplay = false;    // the built-in player plays the level
  bool noRepairs = false;   // ... and leaves broken wall sections as they are
  // Balance runs: one line of town figures every sampleEvery seconds of play.
  std::string sample;
  double sampleEvery = 60;
  // Recorded sessions: the input as it reaches the pointer system, and its start conditions.
  std::string record;
  std::string replay;
  bool gles = false;      // the window draws through OpenGL ES 3.0, as on a phone
  bool cheats = false;    // the debug panel (DBG) is shown; scripts reach cheats without it
  ScreenInsets safeArea;  // --safe-area: pixels a notch or home bar takes from each edge
};

}  // namespace stk
