/*
 * Sums up the recorded frames as percentiles and writes them out as CSV. Both percentile methods
 * copy one column of the frames into a vector of their own and hand it to Percentile, so the
 * recorded order that Write numbers the rows by stays untouched.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace stk {

double FrameTimes::Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  p = std::clamp(p, 0.0, 100.0);
  // The smallest value at or above which lie no more than (100 - p) % of the frames.
  auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
  // Turns the rank, counted from 1, into an index. For 5 values and p = 50 the rank is ceil(2.5) =
  // 3, so index 2, the median; p = 0 gives rank 0 and takes the smallest.
  std::size_t at = rank == 0 ? 0 : rank - 1;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

double FrameTimes::WorkPercentile(double p) const {
  std::vector<double> v;
  v.reserve(frames_.size());
  for (const Frame& f : frames_) v.push_back(f.workMs);
  return Percentile(std::move(v), p);
}

double FrameTimes::IntervalPercentile(double p) const {
  std::vector<double> v;
  v.reserve(frames_.size());
  for (const Frame& f : frames_) v.push_back(f.intervalMs);
  return Percentile(std::move(v), p);
}

bool FrameTimes::Write(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write the frame times to " + path;
    return false;
  }
  out << "frame,work_ms,interval_ms\n";
  char line[96];
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    std::snprintf(line, sizeof line, "%zu,%.4f,%.4f\n", i, frames_[i].workMs,
                  frames_[i].intervalMs);
    out << line;
  }
  // Forces buffered rows out now, so that a write error such as a full disk shows in the stream's
  // state before the check.
  out.flush();
  if (!out) {
    error = "cannot write the frame times to " + path;
    return false;
  }
  return true;
}

}  // namespace stk
