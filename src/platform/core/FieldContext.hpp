#pragma once
// Where a field value is read: which scene, which object paths it resolves against, which assets.
#include <string>
#include <string_view>

namespace kl {

class AssetStore;
class Scene;
class SceneObject;

struct FieldContext {
  Scene* scene = nullptr;
  // References resolve from here: a scene file's paths from the scene root (null), a template's from
  // the template instance's root object.
  SceneObject* root = nullptr;
  AssetStore* assets = nullptr;

  // The object at `path` relative to `root` ("" is the root itself), or null.
  SceneObject* find(std::string_view path) const;
};

}  // namespace kl
