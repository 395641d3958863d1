/*
 * Looks up a controller's parameters and states by name and loads one from its JSON file; the
 * asset appears only if both reading and parsing succeed.
 */
#include "platform/anim/AnimatorController.hpp"

#include "platform/anim/ControllerLoader.hpp"
#include "platform/core/AssetStore.hpp"

namespace kl {

int AnimatorController::find_parameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// A layer index past the end gives -1 like an unknown name. Only the short name is compared, not
// full_name.
int AnimatorController::find_state(std::size_t layer, std::string_view name) const {
  if (layer >= layers.size()) return -1;
  const auto& states = layers[layer].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

Result<std::shared_ptr<Asset>> AnimatorController::load(const std::string& path, AssetStore& store) {
  auto json = store.load_json(path);
  if (!json) return json.error();
  auto c = ControllerLoader::parse(**json, path);
  if (!c) return c.error();
  return std::shared_ptr<Asset>(std::move(*c));
}

}  // namespace kl
