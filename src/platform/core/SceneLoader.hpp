#pragma once
// Builds scenes and template instances from their JSON files, checking every type, field and
// reference. On any fault nothing is kept and the error names the file, the object path and the field.
//
// Scene file:    {"objects": [OBJECT, ...]}
// Template file: {"object": OBJECT}
// OBJECT:        {"name", "tag", "layer", "active", "position" [x,y,z], "rotation" [x,y,z,w] or
//                 "euler" [degrees], "scale", "components": [{"type", "enabled", "fields": {...}}],
//                 "children": [OBJECT, ...]}
//            or  {"template": "assets/templates/x.json", any of name/tag/layer/active/placement,
//                 "overrides": {"PATH#Component.field": VALUE}, "children": [...]}
// References are object paths: in a scene file from the scene root, in a template from its own root
// ("" is that root); instance overrides are read in the file that holds the instance.
#include "platform/EngineInternal.hpp"
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/FieldContext.hpp"
#include "platform/core/FieldOverride.hpp"
#include "platform/core/JsonFile.hpp"
#include "platform/core/Result.hpp"

namespace kl {

class Component;
class Engine;
class ObjectTemplate;
class Scene;
class SceneObject;

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}

  // A whole scene, not yet live. `overrides` (--set) are applied after the file's own values and
  // marked when they match an object.
  Result<std::unique_ptr<Scene>> load_scene(const std::string& file, const std::string& name, int build_index,
                                            std::vector<FieldOverride>* overrides);
  // One template instance inside `scene` (under `parent`), fields applied, not yet brought to life.
  Result<SceneObject*> instantiate_template(Scene& scene, const ObjectTemplate& tmpl, SceneObject* parent);

 private:
  // Field values wait until every object of the load exists, then apply in the order they were met.
  struct Pending {
    Component* component = nullptr;      // a component's own "fields", or
    SceneObject* instance_root = nullptr;  // a template instance's "overrides"
    const Json* values = nullptr;
    FieldContext context;  // for overrides: that of the file holding the instance
    std::string file;
  };
  Result<SceneObject*> build_object(Scene& scene, const Json& desc, SceneObject* parent, SceneObject* file_root,
                                    const std::string& file);
  Result<SceneObject*> build_instance(Scene& scene, const Json& desc, SceneObject* parent, SceneObject* file_root,
                                      const std::string& file);
  Status apply_object_properties(SceneObject& o, const Json& desc, const std::string& file, bool is_instance);
  Status apply_pending();
  Status apply(const Pending& p, bool early_pass);
  static Status apply_one(Component& c, const std::string& field, const Json& value, const FieldContext& ctx,
                          const std::string& where);

  Engine& engine_;
  std::vector<Pending> pending_;
  std::vector<std::string> template_stack_;
  std::vector<std::shared_ptr<const Json>> keep_alive_;
};

}  // namespace kl
