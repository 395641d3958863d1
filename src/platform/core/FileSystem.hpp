#pragma once
// File access, implemented by the backend. The engine never opens files itself.
#include "platform/EngineInternal.hpp"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"

namespace kl {

// What a path names: nothing, a regular file, or something else (a folder, a device, a pipe...).
enum class PathKind { missing, regular, other };

class FileSystem {
 public:
  // No data file we read comes near this; a larger one is refused before it is read.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  virtual ~FileSystem() = default;
  // The whole file; only a regular file of at most kMaxFileBytes is read.
  virtual Result<std::vector<std::uint8_t>> read_file(const std::string& path) = 0;
  virtual PathKind kind(const std::string& path) = 0;
  // Deletes the temporary files write_file_atomic left beside `path` when their writer died mid-write.
  virtual void remove_stale_temporaries(const std::string& path) = 0;
  // Replaces `path` as one step: a temporary file in the same folder, written, synced (if asked),
  // renamed over the old one, and the folder synced. Readers see the old file or the new, never half.
  virtual Status write_file_atomic(const std::string& path, const std::string& bytes, bool sync) = 0;
  virtual bool exists(const std::string& path) = 0;
  virtual Status rename(const std::string& from, const std::string& to) = 0;
  // Makes the folder and its parents.
  virtual Status make_dirs(const std::string& path) = 0;
};

}  // namespace kl
