#pragma once
// Programs started for the game (the browser opener): started from an argument vector with
// posix_spawnp, never through a shell, without waiting; reaped once they end.
#include "platform/EngineInternal.hpp"
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/core/Result.hpp"

namespace kl {

class ChildProcesses {
 public:
  ChildProcesses() = default;
  ChildProcesses(const ChildProcesses&) = delete;
  ChildProcesses& operator=(const ChildProcesses&) = delete;
  // Children still running are left to the system (they are never waited for).
  ~ChildProcesses() { reap(false); }

  // Starts argv[0] (looked up on PATH) with the arguments as they are, stdin from /dev/null, in
  // a process group of its own (so that the game's Ctrl-C does not reach it).
  Result<pid_t> spawn(const std::vector<std::string>& argv);
  // Collects children that have ended; with `block`, waits for every one (tests only).
  void reap(bool block);
  // Children started and not yet reaped.
  std::size_t running() const { return children_.size(); }

 private:
  std::vector<pid_t> children_;
};

}  // namespace kl
