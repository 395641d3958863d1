/*
 * Resolves a path from the root object when one is set, without falling back to the scene.
 */
#include "platform/core/FieldContext.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl {

SceneObject* FieldContext::find(std::string_view path) const {
  if (root) return path.empty() ? root : root->find_child(path);
  return scene ? scene->find_path(path) : nullptr;
}

}  // namespace kl
