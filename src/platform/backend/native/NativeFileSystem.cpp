/*
 * Reads whole files with a size cap, replaces files in one step and answers questions about paths,
 * all through plain POSIX calls. A write goes to a temporary file beside the target and takes the
 * real name by a rename, so a reader finds either the old content or the new. The temporary's name
 * carries the writer's process id, which remove_stale_temporaries() later uses to tell leftovers
 * from writes in progress.
 */
#include "platform/backend/native/NativeFileSystem.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kl {

namespace {

std::string errno_text() { return std::strerror(errno); }

// "saves/a.json" gives "saves", "/a.json" gives "/" and a bare "a.json" gives ".", so the result
// is never empty.
std::string folder_of(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

Result<std::vector<std::uint8_t>> NativeFileSystem::read_file(const std::string& path) {
  // Non-blocking, so that a named pipe cannot hang the open; it is refused just below.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Error{"cannot open " + path + ": " + errno_text()};
  std::vector<std::uint8_t> out;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Error{"cannot read " + path + ": not a regular file"};
  }
  if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    return Error{"cannot read " + path + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB"};
  }
  // Read straight into the result; the byte to spare sees the end of the file without growing it.
  out.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t have = 0;
  for (;;) {
    // A read with no room left returns 0 and would pass for the end of the file, so the buffer
    // grows first. A 100-byte file gets 101 bytes: once 100 are read, the next read has room for
    // one and returns 0.
    if (have == out.size()) out.resize(out.size() + 65536);  // it grew while we read
    ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The text is taken before close(), which may change errno.
      std::string err = errno_text();
      ::close(fd);
      return Error{"cannot read " + path + ": " + err};
    }
    if (n == 0) break;
    // The size from fstat() may be out of date, so the cap is checked again on what was really
    // read.
    if (have + static_cast<std::size_t>(n) > kMaxFileBytes) {
      ::close(fd);
      return Error{"cannot read " + path + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB"};
    }
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(have);
  return out;
}

Status NativeFileSystem::write_file_atomic(const std::string& path, const std::string& bytes, bool sync) {
  // Same folder as the target, because rename() cannot cross file systems.
  std::string tmp = path + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Error{"cannot create " + tmp + ": " + errno_text()};
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string err = errno_text();
      ::close(fd);
      ::unlink(tmp.c_str());
      return Error{"cannot write " + tmp + ": " + err};
    }
    written += static_cast<std::size_t>(n);
  }
  // Synced before the rename, or a power cut could leave the real name on a file whose data never
  // reached the disk.
  if (sync && ::fsync(fd) != 0) {
    std::string err = errno_text();
    ::close(fd);
    ::unlink(tmp.c_str());
    return Error{"cannot sync " + tmp + ": " + err};
  }
  // Some file systems report a failed write only at close, so it is checked before the old file is
  // replaced.
  if (::close(fd) != 0) {
    std::string err = errno_text();
    ::unlink(tmp.c_str());
    return Error{"cannot close " + tmp + ": " + err};
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string err = errno_text();
    ::unlink(tmp.c_str());
    return Error{"cannot replace " + path + ": " + err};
  }
  if (sync) {
    // The rename itself must reach the disk.
    int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return {};
}

PathKind NativeFileSystem::kind(const std::string& path) {
  struct stat st {};
  // Only a path that is surely not there counts as missing; one that cannot be examined, say for
  // lack of permission, is other.
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? PathKind::missing : PathKind::other;
  return S_ISREG(st.st_mode) ? PathKind::regular : PathKind::other;
}

void NativeFileSystem::remove_stale_temporaries(const std::string& path) {
  std::string folder = folder_of(path);
  // For "saves/a.json" this is "a.json.tmp-", the form write_file_atomic() gives its names.
  std::string prefix = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1) + ".tmp-";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name.rfind(prefix, 0) != 0) continue;
    std::string digits = name.substr(prefix.size());
    // Nine digits at most keep the number within a 32-bit pid_t.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    pid_t writer = static_cast<pid_t>(std::strtol(digits.c_str(), nullptr, 10));
    // A writer that still runs may be between its write and its rename: its file is left alone.
    if (writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
    std::string full = folder + "/" + name;
    struct stat st {};
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(full.c_str());
  }
  ::closedir(dir);
}

bool NativeFileSystem::exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

Status NativeFileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return Error{"cannot rename " + from + ": " + errno_text()};
  return {};
}

// Makes each missing folder from the top down: "a/b" tries "a", then "a/b". The empty prefix
// before a leading slash is skipped.
Status NativeFileSystem::make_dirs(const std::string& path) {
  if (path.empty()) return {};
  std::string at;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    at = path.substr(0, slash);
    // EEXIST is accepted, as another process may make the folder between the check and mkdir().
    if (!at.empty() && !exists(at) && ::mkdir(at.c_str(), 0755) != 0 && errno != EEXIST)
      return Error{"cannot make folder " + at + ": " + errno_text()};
    start = slash + 1;
  }
  return {};
}

}  // namespace kl
