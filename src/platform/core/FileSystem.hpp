#pragma once
// File access, implemented by the backend. The engine never opens files itself.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"

namespace kl {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole file.
  virtual Result<std::vector<std::uint8_t>> read_file(const std::string& path) = 0;
  // Replaces `path` as one step: a temporary file in the same folder, written, synced (if asked),
  // renamed over the old one, and the folder synced. Readers see the old file or the new, never half.
  virtual Status write_file_atomic(const std::string& path, const std::string& bytes, bool sync) = 0;
  virtual bool exists(const std::string& path) = 0;
  virtual Status rename(const std::string& from, const std::string& to) = 0;
  // Makes the folder and its parents.
  virtual Status make_dirs(const std::string& path) = 0;
};

}  // namespace kl
