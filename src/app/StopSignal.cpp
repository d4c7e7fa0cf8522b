/*
 * The signal handler only sets a flag, which the run loop polls between frames.
 */
#include "app/StopSignal.h"

#include <csignal>

namespace stk {
namespace {
// A type that a signal handler may portably write.
volatile std::sig_atomic_t g_stop = 0;
extern "C" void OnStopSignal(int) { g_stop = 1; }
}  // namespace

void StopSignal::Install() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

bool StopSignal::Requested() { return g_stop != 0; }
void StopSignal::Reset() { g_stop = 0; }

}  // namespace stk
