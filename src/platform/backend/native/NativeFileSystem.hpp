#pragma once
// File access on a POSIX system (the desktop; the web build's virtual file system speaks it too).
#include "platform/EngineInternal.hpp"
#include "platform/core/FileSystem.hpp"

namespace kl {

class NativeFileSystem : public FileSystem {
 public:
  Result<std::vector<std::uint8_t>> read_file(const std::string& path) override;
  PathKind kind(const std::string& path) override;
  void remove_stale_temporaries(const std::string& path) override;
  Status write_file_atomic(const std::string& path, const std::string& bytes, bool sync) override;
  bool exists(const std::string& path) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status make_dirs(const std::string& path) override;
};

}  // namespace kl
