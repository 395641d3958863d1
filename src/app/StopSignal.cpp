/*
 * Turns SIGINT and SIGTERM into a flag for callers to poll.
 */
#include "app/StopSignal.hpp"

#include <csignal>

namespace kl {

namespace {
// A signal handler may write this type; once set, it stays set.
volatile std::sig_atomic_t g_stop = 0;
extern "C" void on_stop_signal(int) { g_stop = 1; }
}  // namespace

void install_stop_signals() {
  std::signal(SIGINT, on_stop_signal);
  std::signal(SIGTERM, on_stop_signal);
}

bool stop_requested() { return g_stop != 0; }

}  // namespace kl
