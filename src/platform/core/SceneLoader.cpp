/*
 * Builds scene objects from JSON in two phases. First build_object and build_instance call each
 * other down the descriptions, creating objects and components and queueing field values in
 * pending_. Then apply_pending writes those values, so a field can refer to an object described
 * later in the file. The queue points into JSON documents instead of copying them, and keep_alive_
 * holds these documents for as long as it is needed. Both load_scene and instantiate_template take
 * this path, and the first error ends the work and is returned.
 */
#include "platform/core/SceneLoader.hpp"

#include <algorithm>

#include "platform/core/EngineAccess.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/ObjectTemplate.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl {

namespace {

// A key outside these sets is an error, so a misspelt one is reported and not silently ignored.
const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                           "euler", "scale", "components", "children"};
// An instance gets its components from the template, so it has 'overrides' where a plain object
// has 'components'.
const std::set<std::string> kInstanceKeys = {"template", "name", "tag",   "layer",     "active",  "position",
                                             "rotation", "euler", "scale", "overrides", "children"};
const std::set<std::string> kComponentKeys = {"type", "enabled", "fields"};

std::string object_where(const std::string& file, const SceneObject& o) {
  return file + ": object '" + o.path() + "'";
}

// Writes n floats starting at `out`. Callers pass &p.x with n = 3, which relies on Vec3 holding x,
// y and z next to each other in that order. After an error the elements before the bad one are
// already written.
Status read_floats(const Json& v, int n, float* out) {
  if (!v.is_array() || static_cast<int>(v.size()) != n) return Error{"expected an array of " + std::to_string(n) + " numbers"};
  for (int i = 0; i < n; ++i) {
    const Json& x = v[static_cast<std::size_t>(i)];
    if (!json_to_float(x, out[i])) return Error{"expected an array of " + std::to_string(n) + " numbers that fit a float"};
  }
  return {};
}

}  // namespace

// Sets only what `desc` mentions. For an instance this runs a second time on the template's root,
// so a key given there replaces the template's value and a missing key leaves it as it was.
Status SceneLoader::apply_object_properties(SceneObject& o, const Json& desc, const std::string& file,
                                            bool is_instance) {
  const auto& allowed = is_instance ? kInstanceKeys : kObjectKeys;
  for (auto it = desc.begin(); it != desc.end(); ++it)
    if (!allowed.count(it.key())) return Error{object_where(file, o) + ": unknown key '" + it.key() + "'"};
  if (desc.contains("tag")) {
    if (!desc["tag"].is_string()) return Error{object_where(file, o) + ": field 'tag': expected a string"};
    o.set_tag(desc["tag"].get<std::string>());
  }
  if (desc.contains("layer")) {
    int layer = -1;
    if (!json_to_int(desc["layer"], layer) || layer < 0 || layer > 31)
      return Error{object_where(file, o) + ": field 'layer': expected a whole number from 0 to 31"};
    o.set_layer(layer);
  }
  if (desc.contains("active")) {
    if (!desc["active"].is_boolean()) return Error{object_where(file, o) + ": field 'active': expected true or false"};
    o.set_active(desc["active"].get<bool>());
  }
  Transform& t = o.transform();
  if (desc.contains("position")) {
    Vec3 p;
    Status s = read_floats(desc["position"], 3, &p.x);
    if (!s) return Error{object_where(file, o) + ": field 'position': " + s.message()};
    t.set_local_position(p);
  }
  // Both keys write the local rotation, so with the two present the later one would win unnoticed.
  if (desc.contains("rotation") && desc.contains("euler"))
    return Error{object_where(file, o) + ": give 'rotation' or 'euler', not both"};
  if (desc.contains("rotation")) {
    float q[4];
    Status s = read_floats(desc["rotation"], 4, q);
    if (!s) return Error{object_where(file, o) + ": field 'rotation': " + s.message() + " [x, y, z, w]"};
    t.set_local_rotation(quat_xyzw(q[0], q[1], q[2], q[3]));
  }
  if (desc.contains("euler")) {
    Vec3 e;
    Status s = read_floats(desc["euler"], 3, &e.x);
    if (!s) return Error{object_where(file, o) + ": field 'euler': " + s.message()};
    t.set_local_rotation(quat_from_euler_degrees(e));
  }
  if (desc.contains("scale")) {
    Vec3 sc;
    Status s = read_floats(desc["scale"], 3, &sc.x);
    if (!s) return Error{object_where(file, o) + ": field 'scale': " + s.message()};
    t.set_local_scale(sc);
  }
  return {};
}

// Creates one object, queues the fields of its components and recurses into its children.
// `file_root` is the object from which references in this file resolve; it is null for a scene
// file, and for a template whose root is still being built.
Result<SceneObject*> SceneLoader::build_object(Scene& scene, const Json& desc, SceneObject* parent,
                                               SceneObject* file_root, const std::string& file) {
  if (!desc.is_object()) return Error{file + ": expected an object description, got " + json_type_name(desc)};
  // Comes before the name check because an instance may leave out the name and keep the
  // template's.
  if (desc.contains("template")) return build_instance(scene, desc, parent, file_root, file);
  if (!desc.contains("name") || !desc["name"].is_string()) {
    std::string at = parent ? "under '" + parent->path() + "'" : "at the root";
    return Error{file + ": an object " + at + " has no \"name\" string"};
  }
  SceneObject& o = scene.create_object(desc["name"].get<std::string>(), parent);
  Status props = apply_object_properties(o, desc, file, false);
  if (!props) return props.error();

  if (desc.contains("components")) {
    const Json& comps = desc["components"];
    if (!comps.is_array()) return Error{object_where(file, o) + ": 'components' must be an array"};
    for (std::size_t i = 0; i < comps.size(); ++i) {
      const Json& cd = comps[i];
      std::string where = object_where(file, o) + ": components[" + std::to_string(i) + "]";
      if (!cd.is_object() || !cd.contains("type") || !cd["type"].is_string())
        return Error{where + ": expected {\"type\": string, ...}"};
      for (auto it = cd.begin(); it != cd.end(); ++it)
        if (!kComponentKeys.count(it.key())) return Error{where + ": unknown key '" + it.key() + "'"};
      std::string type_name = cd["type"].get<std::string>();
      const ComponentType* type = engine_.registry().find(type_name);
      if (!type) return Error{where + ": unknown component type '" + type_name + "'"};
      auto c = type->make();
      EngineAccess::bind(*c, o, *type);
      if (cd.contains("enabled")) {
        if (!cd["enabled"].is_boolean())
          return Error{where + " (" + type_name + "): field 'enabled': expected true or false"};
        EngineAccess::set_enabled_flag(*c, cd["enabled"].get<bool>());
      }
      // The unique_ptr is moved away on the next line, so the address is taken first for the queue
      // entry.
      Component* raw = c.get();
      EngineAccess::attach_component(o, std::move(c));
      if (cd.contains("fields")) {
        if (!cd["fields"].is_object()) return Error{where + " (" + type_name + "): 'fields' must be an object"};
        // Inside a template file_root is still null at this point; build_instance fills it in once
        // the template's root exists.
        FieldContext ctx{&scene, file_root, &engine_.assets()};
        pending_.push_back(Pending{raw, nullptr, &cd["fields"], ctx, file});
      }
    }
  }
  if (desc.contains("children")) {
    const Json& kids = desc["children"];
    if (!kids.is_array()) return Error{object_where(file, o) + ": 'children' must be an array"};
    for (const Json& k : kids) {
      auto child = build_object(scene, k, &o, file_root, file);
      if (!child) return child.error();
    }
  }
  return &o;
}

// Builds the template's tree, then lays the instance's own name, properties, overrides and extra
// children over it. Overrides are queued behind the template's fields, so within a pass they are
// applied later and win. With nested templates the inner instance queues its overrides first, so
// the outermost file has the last word.
Result<SceneObject*> SceneLoader::build_instance(Scene& scene, const Json& desc, SceneObject* parent,
                                                 SceneObject* file_root, const std::string& file) {
  if (!desc["template"].is_string()) return Error{file + ": 'template' must be a path string"};
  std::string tpath = desc["template"].get<std::string>();
  // The stack holds the templates being built right now. A containing B containing A is refused,
  // while two copies of B side by side are fine, since the first is popped before the second
  // begins.
  if (std::find(template_stack_.begin(), template_stack_.end(), tpath) != template_stack_.end())
    return Error{file + ": template '" + tpath + "' contains itself"};
  auto json = engine_.assets().load_json(tpath);
  if (!json) return Error{file + ": template '" + tpath + "': " + json.message()};
  keep_alive_.push_back(*json);
  const Json& doc = **json;
  if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object())
    return Error{tpath + ": expected {\"object\": {...}}"};
  template_stack_.push_back(tpath);
  auto root = build_object(scene, doc["object"], parent, nullptr, tpath);
  // Popped before the error check, so the stack stays balanced when the build fails.
  template_stack_.pop_back();
  if (!root) return root.error();
  SceneObject* o = *root;
  // References inside the template resolve from its own root: fix the contexts made for it.
  for (auto& p : pending_)
    if (p.file == tpath && p.context.root == nullptr && p.context.scene == &scene) p.context.root = o;
  if (desc.contains("name")) {
    if (!desc["name"].is_string()) return Error{file + ": instance of '" + tpath + "': 'name' must be a string"};
    o->set_name(desc["name"].get<std::string>());
  }
  Status props = apply_object_properties(*o, desc, file, true);
  if (!props) return props.error();
  if (desc.contains("overrides")) {
    if (!desc["overrides"].is_object()) return Error{object_where(file, *o) + ": 'overrides' must be an object"};
    // The context has file_root and not `o`: references written in an override resolve from the
    // root of the file that wrote them, not from the template's root.
    pending_.push_back(Pending{nullptr, o, &desc["overrides"], FieldContext{&scene, file_root, &engine_.assets()}, file});
  }
  if (desc.contains("children")) {
    if (!desc["children"].is_array()) return Error{object_where(file, *o) + ": 'children' must be an array"};
    for (const Json& k : desc["children"]) {
      // Extra children are described by the instance's file, so they keep that file's root and
      // name, although their parent came from the template.
      auto child = build_object(scene, k, o, file_root, file);
      if (!child) return child.error();
    }
  }
  return o;
}

Status SceneLoader::apply_one(Component& c, const std::string& field, const Json& value, const FieldContext& ctx,
                              const std::string& where) {
  const FieldInfo* info = c.type().field(field);
  if (!info) return Error{where + ": field '" + field + "': " + c.type().name() + " has no such field"};
  Status s = info->read(c, value, ctx);
  if (!s) return Error{where + ": field '" + field + "' (" + info->type.describe() + "): " + s.message()};
  return {};
}

// Applies one queue entry, as far as it belongs to this pass: types whose builds_children() is
// true take their fields in the early pass, the others in the late one. An entry is either one
// component's fields or one instance's overrides. Overrides can reach components of both kinds, so
// for them the pass is decided key by key.
Status SceneLoader::apply(const Pending& p, bool early_pass) {
  if (p.component) {
    if (p.component->type().builds_children() != early_pass) return {};
    std::string where = object_where(p.file, p.component->object()) + ": " + p.component->type().name();
    for (auto it = p.values->begin(); it != p.values->end(); ++it) {
      Status s = apply_one(*p.component, it.key(), it.value(), p.context, where);
      if (!s) return s;
    }
    return {};
  }
  for (auto it = p.values->begin(); it != p.values->end(); ++it) {
    std::string where = object_where(p.file, *p.instance_root) + ": override '" + it.key() + "'";
    auto target = FieldTarget::parse(it.key());
    if (!target) return Error{where + ": expected PATH#Component.field"};
    // An empty path means the instance root itself. This lookup also runs in the early pass,
    // before any after_fields_loaded call, so an override can only name an object that the
    // descriptions created.
    SceneObject* o = target->object_path.empty() ? p.instance_root : p.instance_root->find_child(target->object_path);
    if (!o) return Error{where + ": no object '" + target->object_path + "' in the instance"};
    Component* c = o->get_component(target->component);
    if (!c) return Error{where + ": object '" + o->path() + "' has no " + target->component + " component"};
    if (c->type().builds_children() != early_pass) continue;
    Status s = apply_one(*c, target->field, it.value(), p.context, where);
    if (!s) return s;
  }
  return {};
}

// Works in four steps whose order matters: fields of the types that build children, their
// after_fields_loaded, fields of all other types, then their after_fields_loaded. A late field can
// therefore refer to an object that an early component has just built.
Status SceneLoader::apply_pending() {
  for (const auto& p : pending_) {
    Status s = apply(p, true);
    if (!s) return s;
  }
  // Each component finishes once, after its fields; its error names the file that described it.
  auto finish = [this](bool early_pass) -> Status {
    std::vector<Component*> done;
    for (const auto& p : pending_) {
      Component* c = p.component;
      // Override entries have no component pointer and are passed over, so only components
      // described with 'fields' get after_fields_loaded from here.
      if (!c || c->type().builds_children() != early_pass || std::find(done.begin(), done.end(), c) != done.end())
        continue;
      done.push_back(c);
      Status s = c->after_fields_loaded();
      if (!s) return Error{object_where(p.file, c->object()) + ": " + c->type().name() + ": " + s.message()};
    }
    return {};
  };
  // Early types build their children now; their objects exist for every later reference.
  if (Status s = finish(true); !s) return s;
  for (const auto& p : pending_) {
    Status s = apply(p, false);
    if (!s) return s;
  }
  if (Status s = finish(false); !s) return s;
  pending_.clear();
  return {};
}

// The scene returned is not live yet: create_object sends no callbacks before go_live, so
// on_created first runs when all fields are in place.
Result<std::unique_ptr<Scene>> SceneLoader::load_scene(const std::string& file, const std::string& name,
                                                       int build_index, std::vector<FieldOverride>* overrides) {
  auto json = engine_.assets().load_json(file);
  if (!json) return json.error();
  keep_alive_.push_back(*json);
  const Json& doc = **json;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    return Error{file + ": expected {\"objects\": [...]}"};
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects") return Error{file + ": unknown key '" + it.key() + "'"};
  auto scene = std::make_unique<Scene>(engine_, name, build_index);
  for (const Json& od : doc["objects"]) {
    auto o = build_object(*scene, od, nullptr, nullptr, file);
    // Leaving here drops the scene through its unique_ptr, together with everything built so far.
    if (!o) return o.error();
  }
  Status s = apply_pending();
  if (!s) return s.error();
  // These come after the complete load, so they win over both file values and template overrides.
  // One whose object is not in this scene is skipped with `matched` left as it was, which lets the
  // caller tell it from one that found its object. A missing component, by contrast, is an error.
  if (overrides) {
    for (FieldOverride& ov : *overrides) {
      SceneObject* o = scene->find_path(ov.target.object_path);
      if (!o) continue;
      ov.matched = true;
      std::string where = "--set '" + ov.text + "'";
      Component* c = o->get_component(ov.target.component);
      if (!c) return Error{where + ": object '" + o->path() + "' has no " + ov.target.component + " component"};
      Status r = apply_one(*c, ov.target.field, ov.value, FieldContext{scene.get(), nullptr, &engine_.assets()}, where);
      if (!r) return r.error();
      // What the load bound from the field follows the new value (a state machine takes the new
      // controller); a model is not built twice.
      if (!c->type().builds_children()) {
        Status b = c->after_fields_loaded();
        if (!b) return Error{where + ": " + b.message()};
      }
    }
  }
  return scene;
}

// Wraps the template path in a small description, as if a file had written an instance with no
// other keys, so that the check for self-containing templates and the resolving of references work
// as they do in a scene file. Position and rotation are left to Scene::instantiate.
Result<SceneObject*> SceneLoader::instantiate_template(Scene& scene, const ObjectTemplate& tmpl, SceneObject* parent) {
  Json instance = {{"template", tmpl.path()}};
  keep_alive_.push_back(std::make_shared<const Json>(instance));
  // Passes the stored copy and not the local one, since queue entries may point into whatever
  // build_instance reads. The word "instance" takes the place of a file name in error messages.
  auto o = build_instance(scene, *keep_alive_.back(), parent, nullptr, "instance");
  if (!o) return o.error();
  // The fields are written before returning, so Scene::instantiate can bring the object to life
  // straight away.
  Status s = apply_pending();
  if (!s) return s.error();
  return o;
}

}  // namespace kl
