#pragma once
// --sample FILE: a light periodic sample of the town for balance runs. Every --sample-every
// seconds of play it appends one JSON line: the balances, the citizens (living, free,
// starving, exhausted, killed so far), the summed wall health, the waves so far and how many
// of them were lost, and each building's stage and workers. Between samples it only watches
// for the start and end of waves and for citizens falling in them, which it cannot see in a
// sample a minute apart. Lines are flushed as they are written, so a run can be followed
// while it goes and a killed run keeps what it had.
//
// A wave counts as lost when a citizen is killed in it: the zombies got through the walls.
#include <cstdint>
#include <fstream>
#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace stk {

class IWorker;

class SessionSampler {
 public:
  static constexpr double kDefaultEverySeconds = 60;

  SessionSampler() = default;
  ~SessionSampler() { Remove(); }
  SessionSampler(const SessionSampler&) = delete;
  SessionSampler& operator=(const SessionSampler&) = delete;

  // False with error set when the file cannot be written.
  bool Open(const std::string& path, double everySeconds, std::string& error);
  // Watches at the end of every frame, once the frame's fights and walks are done.
  void Install();
  void Remove();

  // One frame's worth of play time; writes a sample when one is due.
  void Step(double gameStep);
  // The town as it stands now, as one sample line would hold it.
  nlohmann::ordered_json Sample() const;

  int Waves() const { return waves_; }
  int WavesLost() const { return wavesLost_; }
  int Dead() const { return dead_; }
  std::int64_t SamplesWritten() const { return written_; }

 private:
  void Watch();
  void Write();

  std::ofstream out_;
  double every_ = kDefaultEverySeconds;
  Engine::HookId hook_ = 0;
  bool installed_ = false;
  double played_ = 0;
  double nextSample_ = 0;
  std::int64_t written_ = 0;
  int waves_ = 0;
  int wavesLost_ = 0;
  int dead_ = 0;
  bool waveOn_ = false;
  bool waveLost_ = false;
  // Citizens seen dead in the last frame: a body stays in the list until it goes back to the
  // pool, and must be counted once.
  std::unordered_set<const IWorker*> bodies_;
};

}  // namespace stk
