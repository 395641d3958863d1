#pragma once
// Where a launch spends its time. With KICKLINE_LAUNCH_LOG=FILE in the environment, each phase of a
// window run appends one line to FILE: the phase's name and the monotonic clock in nanoseconds
// (CLOCK_MONOTONIC, the clock a parent process reads too, so it can set the lines against the
// moment it spawned us). The launch benchmark reads the "shown" line: the first frame on screen.
namespace kl {

void launch_mark(const char* phase);

}  // namespace kl
