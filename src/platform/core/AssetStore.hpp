#pragma once
// Loads assets by path and kind, once: later requests share the loaded asset. Paths are relative to
// the project root ("assets/..."), with "/" separators and no "..".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.hpp"
#include "platform/core/JsonFile.hpp"
#include "platform/core/Result.hpp"

namespace kl {

class FileSystem;

class AssetStore {
 public:
  using Loader = std::function<Result<std::shared_ptr<Asset>>(const std::string& path, AssetStore& store)>;

  AssetStore(FileSystem& files, std::string root) : files_(files), root_(std::move(root)) {}

  // Each kind of asset brings its loader (textures from the renderer, sounds from audio...).
  void register_loader(const std::string& kind, Loader loader);
  bool has_loader(const std::string& kind) const { return loaders_.count(kind) != 0; }

  // The asset at `path` of kind T, loaded now or shared from an earlier load.
  template <class T>
  Result<AssetRef<T>> load(const std::string& path) {
    auto r = load(T::kKind, path);
    if (!r) return r.error();
    return AssetRef<T>(std::static_pointer_cast<const T>(*r));
  }
  Result<std::shared_ptr<const Asset>> load(const std::string& kind, const std::string& path);

  // Raw file access below the root, for loaders.
  Result<std::vector<std::uint8_t>> read_bytes(const std::string& path);
  Result<std::string> read_text(const std::string& path);
  // A JSON file, parsed once and kept.
  Result<std::shared_ptr<const Json>> load_json(const std::string& path);

  // The absolute path of a project path.
  std::string absolute(const std::string& path) const;
  const std::string& root() const { return root_; }
  FileSystem& files() { return files_; }
  // Rejects absolute paths, backslashes and "..", so that a file never reaches outside the project.
  static Status check_path(const std::string& path);

 private:
  FileSystem& files_;
  std::string root_;
  std::map<std::string, Loader> loaders_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const Asset>> cache_;
  std::map<std::string, std::shared_ptr<const Json>> json_cache_;
};

}  // namespace kl
