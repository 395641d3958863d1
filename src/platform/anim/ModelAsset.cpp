/*
 * Finds nodes and clips of a loaded model by a linear scan in which the first match wins, and
 * loads a model by reading the file's bytes and handing them to the glTF importer, passing on the
 * error of whichever step fails.
 */
#include "platform/anim/ModelAsset.hpp"

#include "platform/anim/GltfImporter.hpp"
#include "platform/core/AssetStore.hpp"

namespace kl {

int ModelAsset::find_node(std::string_view node_name) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == node_name) return static_cast<int>(i);
  return -1;
}

const AnimationClip* ModelAsset::find_clip(std::string_view clip_name) const {
  for (const auto& c : clips)
    if (c->name == clip_name) return c.get();
  return nullptr;
}

Result<std::shared_ptr<Asset>> ModelAsset::load(const std::string& path, AssetStore& store) {
  auto bytes = store.read_bytes(path);
  if (!bytes) return bytes.error();
  auto model = GltfImporter::import_glb(*bytes, path);
  if (!model) return model.error();
  return std::shared_ptr<Asset>(std::move(*model));
}

}  // namespace kl
