#pragma once
// How many threads a big crowd's step runs on, chosen by what the steps take: a step gives
// the same result on any number, and what is fastest depends on the machine and on what
// else it runs at the time (on a busy one, waiting for a thread the system put aside can
// cost more than the thread saves). Each candidate (1, 2, 4, ... up to the most) is tried
// for a few steps, the fastest is kept for a while, and then all are tried again.
#include <algorithm>
#include <limits>
#include <vector>

namespace stk {

class NavThreadChoice {
 public:
  static constexpr int kTrySteps = 6;   // steps a candidate is tried for
  static constexpr int kSkipSteps = 2;  // of which the first are not counted (threads start)
  static constexpr int kKeepSteps = 600;

  explicit NavThreadChoice(int most = 1) { SetMost(most); }

  void SetMost(int most) {
    candidates_.clear();
    for (int n = 1; n < most; n *= 2) candidates_.push_back(n);
    candidates_.push_back(std::max(most, 1));
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    cost_.assign(candidates_.size(), std::numeric_limits<double>::infinity());
    trying_ = 0;
    steps_ = 0;
    chosen_ = candidates_.front();
  }

  // Threads for the next step.
  int Threads() const {
    return trying_ >= 0 ? candidates_[static_cast<std::size_t>(trying_)] : chosen_;
  }

  // What the step just taken cost, in seconds an agent.
  void Took(double cost) {
    ++steps_;
    if (trying_ < 0) {
      if (steps_ >= kKeepSteps) Retry();
      return;
    }
    double& best = cost_[static_cast<std::size_t>(trying_)];
    if (steps_ > kSkipSteps) best = std::min(best, cost);
    if (steps_ < kTrySteps) return;
    steps_ = 0;
    if (++trying_ < static_cast<int>(candidates_.size())) return;
    std::size_t pick =
        static_cast<std::size_t>(std::min_element(cost_.begin(), cost_.end()) - cost_.begin());
    chosen_ = candidates_[pick];
    trying_ = -1;
  }

 private:
  void Retry() {
    std::fill(cost_.begin(), cost_.end(), std::numeric_limits<double>::infinity());
    trying_ = 0;
    steps_ = 0;
  }

  std::vector<int> candidates_;
  std::vector<double> cost_;  // the least cost seen while trying each
  int trying_ = 0;            // candidate being tried, -1 while the chosen one is kept
  int steps_ = 0;
  int chosen_ = 1;
};

}  // namespace stk
