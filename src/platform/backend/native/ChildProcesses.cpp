#include "platform/backend/native/ChildProcesses.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace kl {

Result<pid_t> ChildProcesses::spawn(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return Error{"no program to start"};
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // The browser must not hold on to the game's files (the trace, the sound device, a camera).
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return Error{"cannot start " + argv[0] + ": " + std::strerror(rc)};
  children_.push_back(pid);
  return pid;
}

void ChildProcesses::reap(bool block) {
  for (auto it = children_.begin(); it != children_.end();) {
    int status = 0;
    pid_t r;
    do {
      r = waitpid(*it, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    // Ended (r == pid) or no longer ours to wait for (r < 0): either way it is gone.
    if (r != 0)
      it = children_.erase(it);
    else
      ++it;
  }
}

}  // namespace kl
