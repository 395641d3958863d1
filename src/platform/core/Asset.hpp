#pragma once
// Assets: files that components use (textures, sounds, skins, models, state machines, templates).
// Each kind of asset registers a loader with the AssetStore; fields hold AssetRef<T>.
#include <memory>
#include <string>

namespace kl {

class Asset {
 public:
  virtual ~Asset() = default;
  // The path it was loaded from, relative to the project root ("assets/textures/hud/p1.png").
  const std::string& path() const { return path_; }
  void set_path(std::string p) { path_ = std::move(p); }

 private:
  std::string path_;
};

// A shared handle to a loaded asset of kind T (T has `static constexpr const char* kKind`).
template <class T>
using AssetRef = std::shared_ptr<const T>;

}  // namespace kl
