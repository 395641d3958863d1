#pragma once
// Files of the browser build: the packed assets live in the page's memory file system, the saves
// under /save, which is kept in the browser's IndexedDB. A write under /save is copied to
// IndexedDB at once (one copy at a time, in one transaction: whole or not at all).
#include "platform/EngineInternal.hpp"

#include "platform/backend/native/NativeFileSystem.hpp"

namespace kl {

class WebFileSystem : public NativeFileSystem {
 public:
  static constexpr const char* kSaveFolder = "/save";
  Status write_file_atomic(const std::string& path, const std::string& bytes, bool sync) override;
};

}  // namespace kl
