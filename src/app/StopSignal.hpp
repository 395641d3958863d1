#pragma once
// Ctrl+C and a polite kill (SIGINT, SIGTERM) end the run like a quit from the game: after the
// current frame, with the store flushed and the trace and dumps written.
namespace kl {

// Catch the two signals from now on.
void install_stop_signals();
// Whether one of them has arrived.
bool stop_requested();

}  // namespace kl
