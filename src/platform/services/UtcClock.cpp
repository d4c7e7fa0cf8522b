#include "platform/services/UtcClock.h"

#include <chrono>

namespace stk {

DateTime UtcClock::SystemNow() {
  using namespace std::chrono;
  // system_clock counts from the Unix epoch; convert to 100 ns ticks.
  auto sinceEpoch = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(
      system_clock::now().time_since_epoch());
  return DateTime(DateTime::kUnixEpochTicks + sinceEpoch.count());
}

}  // namespace stk
