/*
 * Owns the objects of a scene and takes their components through on_created, on_enable, on_start,
 * on_disable and on_destroy. The lifecycle flags reached through EngineAccess are set before the
 * matching callback, so a callback that re-enters the scene does not cause a second one. Starts
 * and removals are queued: enabling fills pending_start_ for run_pending_starts, and destroy fills
 * the lists that flush_destroyed empties. Changes to the hierarchy set order_dirty_, and the
 * component list is rebuilt when it is next asked for.
 */
#include "platform/core/Scene.hpp"

#include <algorithm>

#include "platform/core/EngineAccess.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/ObjectTemplate.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl {

Scene::Scene(Engine& engine, std::string name, int build_index)
    : engine_(engine), name_(std::move(name)), build_index_(build_index) {}

Scene::~Scene() {
  // Coroutine frames go first, while the objects their locals may refer to still exist.
  routines_.clear();
  // Children go before their parents; storage order is creation order.
  storage_.clear();
}

SceneObject& Scene::adopt(std::unique_ptr<SceneObject> o) {
  storage_.push_back(std::move(o));
  order_dirty_ = true;
  return *storage_.back();
}

void Scene::add_root(SceneObject* o) {
  roots_.push_back(o);
  order_dirty_ = true;
}

void Scene::remove_root(SceneObject* o) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
  order_dirty_ = true;
}

SceneObject& Scene::create_object(std::string name, SceneObject* parent) {
  SceneObject& o = adopt(std::make_unique<SceneObject>(*this, std::move(name)));
  if (parent) {
    o.set_parent(parent, false);
  } else {
    add_root(&o);
    EngineAccess::refresh_active_state(o);
  }
  if (live_) bring_to_life(o);
  return o;
}

Result<SceneObject*> Scene::instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation,
                                        SceneObject* parent) {
  SceneLoader loader(engine_);
  auto made = loader.instantiate_template(*this, tmpl, parent);
  if (!made) {
    engine_.log().error(made.message());
    return made.error();
  }
  SceneObject* root = *made;
  root->transform().set_position(position);
  root->transform().set_rotation(rotation);
  // In a live scene create_object has already brought these objects to life, but before the loader
  // attached their components. This pass sends the component callbacks, now that fields, position
  // and rotation are set.
  if (live_) bring_to_life(*root);
  return root;
}

void Scene::destroy(SceneObject& object, double delay) {
  if (object.is_destroyed()) return;
  if (delay > 0.0) {
    // A delay of 2 asked for at time 10 falls due at 12. The life token lets flush_destroyed drop
    // the entry if the object has gone by then.
    destroy_later_.push_back({engine_.time().time + delay, &object, object.life_token()});
    return;
  }
  destroy_now_.push_back(&object);
}

void Scene::collect(SceneObject* o, std::vector<SceneObject*>& out) const {
  out.push_back(o);
  for (SceneObject* c : o->children()) collect(c, out);
}

std::vector<SceneObject*> Scene::all_objects() const {
  std::vector<SceneObject*> out;
  out.reserve(storage_.size());
  for (SceneObject* r : roots_) collect(r, out);
  return out;
}

SceneObject* Scene::find(std::string_view name) const {
  // A name with a slash is taken as a path; if the object there is inactive the result is null,
  // with no further search.
  if (name.find('/') != std::string_view::npos) {
    SceneObject* o = find_path(name);
    return (o && o->active_in_hierarchy()) ? o : nullptr;
  }
  for (SceneObject* o : all_objects())
    if (o->name() == name && o->active_in_hierarchy() && !o->is_destroyed()) return o;
  return nullptr;
}

SceneObject* Scene::find_path(std::string_view path) const {
  if (path.empty()) return nullptr;
  std::size_t slash = path.find('/');
  // For "Fight/HUD/PauseBtn" the root is "Fight" and "HUD/PauseBtn" goes to find_child. Without a
  // slash, npos as the length makes substr take the whole path.
  SceneObject* root = find_among(roots_, path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->find_child(path.substr(slash + 1));
}

const std::vector<Component*>& Scene::ordered_components() {
  if (order_dirty_) {
    ordered_.clear();
    for (SceneObject* o : all_objects())
      for (auto& c : o->components()) ordered_.push_back(c.get());
    order_dirty_ = false;
    // components_of compares this number with the one stored in each typed list, so raising it
    // makes those lists refill on their next use.
    ++order_generation_;
  }
  return ordered_;
}

void Scene::queue_start(Component& c) {
  // A component that has started is not queued again, so later disabling and enabling repeats
  // on_enable but not on_start.
  if (EngineAccess::lifecycle(c).started || EngineAccess::lifecycle(c).start_pending) return;
  EngineAccess::lifecycle(c).start_pending = true;
  pending_start_.emplace_back(&c, c.life_token());
}

void Scene::bring_to_life(SceneObject& root) {
  std::vector<SceneObject*> subtree;
  collect(&root, subtree);
  // The whole subtree is marked live before the first callback, because
  // on_component_enabled_changed ignores objects that are not live.
  for (SceneObject* o : subtree) EngineAccess::set_live(*o, true);
  for (SceneObject* o : subtree) {
    if (!o->active_in_hierarchy()) continue;
    // Index loop: a callback may add components to this object.
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (!EngineAccess::lifecycle(*c).created_called) {
        EngineAccess::lifecycle(*c).created_called = true;
        c->on_created();
      }
      // on_created may have disabled the component or hidden the object, so both are checked again
      // after it.
      if (c->enabled() && !EngineAccess::lifecycle(*c).enable_sent && o->active_in_hierarchy()) {
        EngineAccess::lifecycle(*c).enable_sent = true;
        c->on_enable();
        queue_start(*c);
      }
    }
  }
}

void Scene::go_live() {
  // Set before the callbacks run, so that objects they create come to life at once. The roots are
  // copied because callbacks may add or remove some.
  live_ = true;
  for (SceneObject* r : std::vector<SceneObject*>(roots_)) bring_to_life(*r);
}

void Scene::on_activation_changed(SceneObject& object, bool now_active) {
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (now_active) {
      if (!EngineAccess::lifecycle(*c).created_called) {
        EngineAccess::lifecycle(*c).created_called = true;
        c->on_created();
      }
      if (c->enabled() && !EngineAccess::lifecycle(*c).enable_sent && object.active_in_hierarchy()) {
        EngineAccess::lifecycle(*c).enable_sent = true;
        c->on_enable();
        queue_start(*c);
      }
    } else {
      // Hiding an object ends its components' routines for good; showing it again does not restart
      // them here.
      routines_.stop(*c);
      if (EngineAccess::lifecycle(*c).enable_sent) {
        EngineAccess::lifecycle(*c).enable_sent = false;
        c->on_disable();
      }
    }
  }
}

void Scene::on_component_enabled_changed(Component& c, bool now_enabled) {
  SceneObject& o = c.object();
  // Nothing is sent for a hidden or not yet live object; bring_to_life and on_activation_changed
  // read the enabled flag when its time comes.
  if (!EngineAccess::is_live(o) || !o.active_in_hierarchy()) return;
  if (now_enabled && !EngineAccess::lifecycle(c).enable_sent) {
    EngineAccess::lifecycle(c).enable_sent = true;
    c.on_enable();
    queue_start(c);
  } else if (!now_enabled && EngineAccess::lifecycle(c).enable_sent) {
    EngineAccess::lifecycle(c).enable_sent = false;
    c.on_disable();
  }
}

void Scene::run_pending_starts() {
  // Components enabled during another's on_start join this same round.
  while (!pending_start_.empty()) {
    auto batch = std::move(pending_start_);
    pending_start_.clear();
    for (auto& [c, life] : batch) {
      if (life.expired()) continue;
      // Cleared before the checks below: a component disabled ahead of its start leaves the queue
      // unstarted, and the next enable can then queue it again.
      EngineAccess::lifecycle(*c).start_pending = false;
      if (EngineAccess::lifecycle(*c).started || !c->is_active_and_enabled()) continue;
      EngineAccess::lifecycle(*c).started = true;
      c->on_start();
    }
  }
}

void Scene::free_object(SceneObject* o) {
  std::vector<SceneObject*> subtree;
  collect(o, subtree);
  // Marked before any callback, so a destroy() call that on_disable or on_destroy makes for an
  // object of this subtree returns at once.
  for (SceneObject* x : subtree) EngineAccess::mark_destroyed(*x);
  // Hidden first (on_disable), then on_destroy, children before parents.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    for (auto& c : (*it)->components()) {
      routines_.stop(*c);
      if (EngineAccess::lifecycle(*c).enable_sent) {
        EngineAccess::lifecycle(*c).enable_sent = false;
        c->on_disable();
      }
      EngineAccess::lifecycle(*c).destroyed = true;
    }
  }
  // A separate pass, so that every on_disable in the subtree has run before the first on_destroy.
  // A component that never got on_created gets no on_destroy either.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
    for (auto& c : (*it)->components())
      if (EngineAccess::lifecycle(*c).created_called) c->on_destroy();
  EngineAccess::detach_from_parent(*o);
  for (SceneObject* x : subtree) {
    auto pos = std::find_if(storage_.begin(), storage_.end(), [x](auto& p) { return p.get() == x; });
    if (pos != storage_.end()) storage_.erase(pos);
  }
  order_dirty_ = true;
}

void Scene::flush_destroyed(double scaled_time) {
  for (auto it = destroy_later_.begin(); it != destroy_later_.end();) {
    if (it->life.expired()) {
      it = destroy_later_.erase(it);
    } else if (scaled_time + 1e-9 >= it->at) {
      destroy_now_.push_back(it->target);
      it = destroy_later_.erase(it);
    } else {
      ++it;
    }
  }
  // Destroys requested by callbacks land in the emptied list and are handled by another turn of
  // this loop, within the same flush.
  while (!destroy_now_.empty()) {
    auto batch = std::move(destroy_now_);
    destroy_now_.clear();
    // Tokens are taken for the whole batch before anything is freed. With a parent and its child
    // both queued, freeing the parent frees the child too, and the expired token keeps the loop
    // from touching it.
    std::vector<std::weak_ptr<const void>> lives;
    for (SceneObject* o : batch) lives.push_back(o->life_token());
    for (std::size_t i = 0; i < batch.size(); ++i)
      if (!lives[i].expired() && !batch[i]->is_destroyed()) free_object(batch[i]);
  }
}

void Scene::teardown() {
  std::vector<SceneObject*> all = all_objects();
  // Runs the same two passes as free_object over the whole scene, but frees no object: storage_
  // keeps them until the Scene itself is destroyed.
  for (SceneObject* o : all) EngineAccess::mark_destroyed(*o);
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    for (auto& c : (*it)->components()) {
      if (EngineAccess::lifecycle(*c).enable_sent) {
        EngineAccess::lifecycle(*c).enable_sent = false;
        c->on_disable();
      }
      EngineAccess::lifecycle(*c).destroyed = true;
    }
  }
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    for (auto& c : (*it)->components())
      if (EngineAccess::lifecycle(*c).created_called) c->on_destroy();
  routines_.clear();
  live_ = false;
}

}  // namespace kl
