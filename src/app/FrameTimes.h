#pragma once
// The time each displayed frame took, kept in memory while the window runs and written at
// the end (no file work inside the frames it measures). A frame's work is the engine frame,
// the drawing and the present; its interval is the time from the start of the frame before,
// pacing included.
#include <cstddef>
#include <string>
#include <vector>

namespace stk {

class FrameTimes {
 public:
  FrameTimes() { frames_.reserve(1 << 16); }

  void Add(double workMs, double intervalMs) { frames_.push_back({workMs, intervalMs}); }
  std::size_t Count() const { return frames_.size(); }

  // Nearest-rank percentile (0 < p <= 100) of the frames' work; 0 with no frames.
  double WorkPercentile(double p) const;
  double IntervalPercentile(double p) const;
  static double Percentile(std::vector<double> values, double p);

  // CSV: a header line, then "frame,work_ms,interval_ms" a frame. False with error set when
  // the file cannot be written.
  bool Write(const std::string& path, std::string& error) const;

 private:
  struct Frame {
    double workMs;
    double intervalMs;
  };
  std::vector<Frame> frames_;
};

}  // namespace stk
