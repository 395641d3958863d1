#pragma once
// An object of a scene: name, tag, layer, active flag, place in the hierarchy, transform, components.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/TypeSlot.hpp"

namespace kl {

class Component;
class ComponentType;
class Scene;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Scene& scene() const { return scene_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  // Own flag, and whether the object and every ancestor are active.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  // Shows or hides the object and its subtree: components get enabled/disabled callbacks and the
  // routines of hidden components stop.
  void set_active(bool active);

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Moves the object under `parent` (null: the scene root), keeping its world placement if asked.
  void set_parent(SceneObject* parent, bool keep_world_placement = true);
  // Goes up whenever an object anywhere leaves its parent (moved or destroyed): whoever keeps what it
  // found up an ancestor chain knows from it when to look again.
  static std::uint64_t hierarchy_changes();
  // A direct child by name, or a descendant by relative path "A/B[1]/C"; null if none.
  SceneObject* find_child(std::string_view relative_path) const;
  // The path from the scene root: names joined by "/", the second sibling of one name is "Name[1]".
  std::string path() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The first component that is (or derives from) T.
  template <class T>
  T* get_component() const {
    // Remembered per kind: components are only ever added to an object, never taken off it.
    const std::size_t slot = type_slot<T>();
    for (const FoundComponent& f : found_)
      if (f.slot == slot) return static_cast<T*>(f.component);
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    found_.push_back(FoundComponent{slot, found});
    return found;
  }
  // The first component of T on this object or a descendant.
  template <class T>
  T* get_component_in_children() const {
    if (T* t = get_component<T>()) return t;
    for (SceneObject* child : children_)
      if (T* t = child->get_component_in_children<T>()) return t;
    return nullptr;
  }
  // The first component whose registered type name is `type_name`.
  Component* get_component(std::string_view type_name) const;
  // Adds a component of a registered type; it is created and enabled at once if the object is live.
  Component* add_component(const ComponentType& type);
  template <class T>
  T* add_component() {
    return static_cast<T*>(add_component_of(std::type_index(typeid(T))));
  }
  Component* add_component_of(std::type_index cpp_type);

  // Scheduled for removal at the end of the frame.
  bool is_destroyed() const { return destroyed_; }
  // Expires when the object is freed; references watch it.
  std::weak_ptr<const void> life_token() const { return life_; }

 private:
  friend class EngineAccess;  // the scene and the loader build and tear down objects through it
  void attach_component(std::unique_ptr<Component> c);
  void mark_destroyed() { destroyed_ = true; }
  void detach_from_parent();
  void refresh_active_state();  // recomputes active_in_hierarchy and sends callbacks
  bool is_live() const { return live_; }
  void set_live(bool live) { live_ = live; }

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool destroyed_ = false;
  bool live_ = false;  // callbacks flow once the scene has brought the object to life
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  struct FoundComponent {
    std::size_t slot;
    void* component;  // the T* of get_component<T>() (null: none)
  };
  mutable std::vector<FoundComponent> found_;
  std::shared_ptr<const void> life_;
};

// The sibling a path part names ("Name" is the first of that name, "Name[1]" the second).
SceneObject* find_among(const std::vector<SceneObject*>& siblings, std::string_view part);

}  // namespace kl
