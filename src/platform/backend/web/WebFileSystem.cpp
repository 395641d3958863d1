#include "platform/backend/web/WebFileSystem.hpp"

#include <emscripten/emscripten.h>

namespace kl {

namespace {

// clang-format off
EM_JS(void, kl_sync_saves, (), {
  if (Module.klSyncSaves) Module.klSyncSaves();
});
// clang-format on

}  // namespace

Status WebFileSystem::write_file_atomic(const std::string& path, const std::string& bytes, bool sync) {
  Status s = NativeFileSystem::write_file_atomic(path, bytes, sync);
  // The rename has replaced the file in memory; IndexedDB gets the finished file only.
  if (s.is_ok() && path.rfind(std::string(kSaveFolder) + "/", 0) == 0) kl_sync_saves();
  return s;
}

}  // namespace kl
