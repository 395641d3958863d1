/*
 * Turns project paths into loaded assets, raw bytes, text or parsed JSON. Typed assets go through
 * the loader registered for their kind, which gets the store itself and can call back for bytes,
 * JSON or other assets. Assets and JSON documents have separate caches, and only successes are
 * stored, so a failed request is tried afresh next time.
 */
#include "platform/core/AssetStore.hpp"

#include "platform/core/FileSystem.hpp"

namespace kl {

void AssetStore::register_loader(const std::string& kind, Loader loader) { loaders_[kind] = std::move(loader); }

Status AssetStore::check_path(const std::string& path) {
  if (path.empty()) return Error{"empty asset path"};
  if (path[0] == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos)
    return Error{"asset path '" + path + "' must be relative to the project, with '/' separators"};
  std::size_t start = 0;
  // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2, the
  // size, finds an empty part and rejects the path.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == ".." || part == "." || part.empty())
      return Error{"asset path '" + path + "' may not contain empty, '.' or '..' parts"};
    start = end + 1;
  }
  return {};
}

std::string AssetStore::absolute(const std::string& path) const { return root_.empty() ? path : root_ + "/" + path; }

Result<std::shared_ptr<const Asset>> AssetStore::load(const std::string& kind, const std::string& path) {
  auto key = std::make_pair(kind, path);
  auto it = cache_.find(key);
  // A hit skips the path check, since only paths that passed it are ever stored.
  if (it != cache_.end()) return it->second;
  Status ok = check_path(path);
  if (!ok) return ok.error();
  auto loader = loaders_.find(kind);
  if (loader == loaders_.end()) return Error{"no loader for " + kind + " assets (asked for '" + path + "')"};
  auto r = loader->second(path, *this);
  if (!r) return r.error();
  (*r)->set_path(path);
  std::shared_ptr<const Asset> asset = *r;
  cache_[key] = asset;
  return asset;
}

Result<std::vector<std::uint8_t>> AssetStore::read_bytes(const std::string& path) {
  Status ok = check_path(path);
  if (!ok) return ok.error();
  auto r = files_.read_file(absolute(path));
  if (!r) return Error{path + ": " + r.message()};
  return r;
}

Result<std::string> AssetStore::read_text(const std::string& path) {
  auto r = read_bytes(path);
  if (!r) return r.error();
  return std::string(r->begin(), r->end());
}

Result<std::shared_ptr<const Json>> AssetStore::load_json(const std::string& path) {
  auto it = json_cache_.find(path);
  if (it != json_cache_.end()) return it->second;
  auto text = read_text(path);
  if (!text) return text.error();
  auto parsed = parse_json(*text, path);
  if (!parsed) return parsed.error();
  auto shared = std::make_shared<const Json>(std::move(*parsed));
  json_cache_[path] = shared;
  return shared;
}

}  // namespace kl
