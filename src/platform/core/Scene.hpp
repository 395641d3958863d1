#pragma once
// One loaded scene: its objects in order, their lifecycle, routines and end-of-frame removals.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/RoutineScheduler.hpp"
#include "platform/core/TypeSlot.hpp"

namespace kl {

class Component;
class ComponentType;
class Engine;
class ObjectTemplate;
class SceneObject;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int build_index);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  // Position in the scene catalogue, or -1 for a scene loaded from a file outside it.
  int build_index() const { return build_index_; }

  // A new empty object under `parent` (null: at the root), live at once if the scene is.
  SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
  // Copies a template: the new object is live at once; its on_start runs before the next frame step.
  Result<SceneObject*> instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation,
                                   SceneObject* parent = nullptr);
  // Removes the object and its subtree at the end of this frame (or after `delay` scaled seconds).
  void destroy(SceneObject& object, double delay = 0.0);

  const std::vector<SceneObject*>& roots() const { return roots_; }
  // The first active object of that name, in scene order; null if none.
  SceneObject* find(std::string_view name) const;
  // The object at a path from the root ("Fight/HUD/PauseBtn", "Limb[1]"), active or not; null if none.
  SceneObject* find_path(std::string_view path) const;
  // Every object in scene order (depth first).
  std::vector<SceneObject*> all_objects() const;
  // Every component in scene order (cached until the hierarchy changes).
  const std::vector<Component*>& ordered_components();
  // The components that are (or derive from) T, in scene order; cached like the list above, so the
  // services that look for their own kind each frame do not cast every component of the scene.
  template <class T>
  const std::vector<T*>& components_of() {
    const std::vector<Component*>& all = ordered_components();
    // Kept per type in a plain array (services ask several times a frame).
    const std::size_t index = type_slot<T>();
    if (index >= typed_.size()) typed_.resize(index + 1);
    auto& slot = typed_[index];
    if (!slot) slot = std::make_unique<TypedList<T>>();
    auto& list = static_cast<TypedList<T>&>(*slot);
    if (list.generation != order_generation_) {
      list.items.clear();
      for (Component* c : all)
        if (auto* t = dynamic_cast<T*>(c)) list.items.push_back(t);
      list.generation = order_generation_;
    }
    return list.items;
  }

  RoutineScheduler& routines() { return routines_; }


  // --- used by the engine and the loader ---
  bool is_live() const { return live_; }
  // Brings every object to life: on_created and on_enable in scene order, starts queued.
  void go_live();
  // Brings one new subtree to life (objects made during play).
  void bring_to_life(SceneObject& root);
  // Sends activation callbacks for `object` whose active-in-hierarchy state just changed.
  void on_activation_changed(SceneObject& object, bool now_active);
  void on_component_enabled_changed(Component& c, bool now_enabled);
  // Runs on_start of every component waiting for it, including ones enabled meanwhile.
  void run_pending_starts();
  // Frees what was destroyed this frame and what timed destroys have reached.
  void flush_destroyed(double scaled_time);
  // Everything gets on_disable and on_destroy; routines are dropped.
  void teardown();
  void mark_order_dirty() { order_dirty_ = true; }
  void add_root(SceneObject* o);
  void remove_root(SceneObject* o);
  SceneObject& adopt(std::unique_ptr<SceneObject> o);
  void queue_start(Component& c);

 private:
  void collect(SceneObject* o, std::vector<SceneObject*>& out) const;
  void free_object(SceneObject* o);
  Engine& engine_;
  std::string name_;
  int build_index_;
  bool live_ = false;
  std::vector<std::unique_ptr<SceneObject>> storage_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> ordered_;
  bool order_dirty_ = true;
  std::uint64_t order_generation_ = 0;  // counts rebuilds of ordered_
  struct TypedListBase {
    virtual ~TypedListBase() = default;
    std::uint64_t generation = ~std::uint64_t{0};
  };
  template <class T>
  struct TypedList : TypedListBase {
    std::vector<T*> items;
  };
  std::vector<std::unique_ptr<TypedListBase>> typed_;  // by type_slot<T>()
  std::vector<std::pair<Component*, std::weak_ptr<const void>>> pending_start_;
  std::vector<SceneObject*> destroy_now_;
  struct TimedDestroy {
    double at;
    SceneObject* target;
    std::weak_ptr<const void> life;
  };
  std::vector<TimedDestroy> destroy_later_;
  RoutineScheduler routines_;
};

}  // namespace kl
