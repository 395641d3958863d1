/*
 * Keeps the object tree consistent: parent links, child lists, the scene's root list, the cached
 * active state and the components each object owns. A change of flag or parent runs down the
 * subtree through refresh_active_state, and callbacks go out only for objects that are live.
 * path() writes the same "Name[n]" form that find_child reads back through find_among, and both
 * leave destroyed siblings out of the count.
 */
#include "platform/core/SceneObject.hpp"

#include <algorithm>
#include <atomic>

#include "platform/core/EngineAccess.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"

namespace kl {

namespace {
// Shared by every scene of every engine in the process; relaxed is enough, it only ever goes up.
std::atomic<std::uint64_t> g_hierarchy_changes{0};
}  // namespace

std::uint64_t SceneObject::hierarchy_changes() { return g_hierarchy_changes.load(std::memory_order_relaxed); }

// The int behind life_ is never read; only its lifetime matters, since weak pointers from
// life_token() expire with it.
SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this), life_(std::make_shared<int>(0)) {}

SceneObject::~SceneObject() = default;

void SceneObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  refresh_active_state();
}

// Reads the parent's cached state, so a parent must be updated before its children, as the loop at
// the end does. If this object's state is unchanged its children's cannot change either, and the
// walk stops: switching an object on under a hidden parent only stores its own flag.
void SceneObject::refresh_active_state() {
  bool now = active_self_ && (parent_ ? parent_->active_in_hierarchy_ : true) && !destroyed_;
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  if (live_) scene_.on_activation_changed(*this, now);
  for (SceneObject* child : children_) child->refresh_active_state();
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world_placement) {
  if (parent == parent_) return;
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a loop
  // World placement has to be read while the old parent is still linked, as the links decide it.
  Vec3 world_pos = transform_.position();
  Quat world_rot = transform_.rotation();
  Vec3 world_scale = transform_.lossy_scale();
  detach_from_parent();
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    scene_.add_root(this);
  }
  transform_.mark_dirty();
  if (keep_world_placement) {
    transform_.set_position(world_pos);
    transform_.set_rotation(world_rot);
    // World scale is turned into local scale axis by axis: 6 under a parent scale of 3 becomes 2.
    // A parent axis of 0 cannot be divided by, so the world value is used as it is.
    Vec3 ps = parent_ ? parent_->transform_.lossy_scale() : Vec3(1.0f);
    transform_.set_local_scale(Vec3(ps.x != 0 ? world_scale.x / ps.x : world_scale.x,
                                    ps.y != 0 ? world_scale.y / ps.y : world_scale.y,
                                    ps.z != 0 ? world_scale.z / ps.z : world_scale.z));
  }
  scene_.mark_order_dirty();
  refresh_active_state();
}

// Leaves the object in no list at all, neither children nor roots; a caller that keeps the object
// must link it again, as set_parent does.
void SceneObject::detach_from_parent() {
  g_hierarchy_changes.fetch_add(1, std::memory_order_relaxed);
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else {
    scene_.remove_root(this);
  }
  parent_ = nullptr;
}

namespace {

// "Name[2]" -> ("Name", 2); "Name" -> ("Name", 0).
std::pair<std::string_view, int> split_index(std::string_view part) {
  // At least one digit must stand between the brackets, and digits only: "Door[]" and "Door[a]"
  // are taken whole as names with index 0.
  if (part.size() >= 3 && part.back() == ']') {
    auto open = part.rfind('[');
    if (open != std::string_view::npos && open + 1 < part.size() - 1) {
      int n = 0;
      for (std::size_t i = open + 1; i + 1 < part.size(); ++i) {
        char ch = part[i];
        if (ch < '0' || ch > '9') return {part, 0};
        n = n * 10 + (ch - '0');
      }
      return {part.substr(0, open), n};
    }
  }
  return {part, 0};
}

}  // namespace

// The counted reading goes first: "Door[1]" is the second living "Door", and an object literally
// named "Door[1]" is reached only when there are fewer than two.
SceneObject* find_among(const std::vector<SceneObject*>& siblings, std::string_view part) {
  auto [name, index] = split_index(part);
  int seen = 0;
  for (SceneObject* o : siblings) {
    if (o->is_destroyed()) continue;
    if (o->name() == name) {
      if (seen == index) return o;
      ++seen;
    }
  }
  // A name that itself ends in "[n]" still matches literally.
  for (SceneObject* o : siblings)
    if (!o->is_destroyed() && o->name() == part) return o;
  return nullptr;
}

// Goes down one level for each part and gives null at the first part not found. An empty path
// looks for a child with an empty name; it does not mean this object.
SceneObject* SceneObject::find_child(std::string_view relative_path) const {
  const SceneObject* at = this;
  std::size_t start = 0;
  while (at && start <= relative_path.size()) {
    std::size_t end = relative_path.find('/', start);
    if (end == std::string_view::npos) end = relative_path.size();
    std::string_view part = relative_path.substr(start, end - start);
    at = find_among(at->children_, part);
    start = end + 1;
    if (end == relative_path.size()) break;
  }
  return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const {
  const std::vector<SceneObject*>& siblings = parent_ ? parent_->children_ : scene_.roots();
  int index = 0;
  for (SceneObject* o : siblings) {
    if (o == this) break;
    if (o->name_ == name_ && !o->destroyed_) ++index;
  }
  std::string own = index == 0 ? name_ : name_ + "[" + std::to_string(index) + "]";
  return parent_ ? parent_->path() + "/" + own : own;
}

Component* SceneObject::get_component(std::string_view type_name) const {
  for (auto& c : components_)
    if (c->type().name() == type_name) return c.get();
  return nullptr;
}

void SceneObject::attach_component(std::unique_ptr<Component> c) {
  components_.push_back(std::move(c));
  // Misses are remembered too, so without this a lookup that found nothing earlier would go on
  // hiding the new component.
  found_.clear();
  scene_.mark_order_dirty();
}

Component* SceneObject::add_component_of(std::type_index cpp_type) {
  const ComponentType* type = scene_.engine().registry().find(cpp_type);
  if (!type) std::abort();  // programming error: the type was never registered
  return add_component(*type);
}

Component* SceneObject::add_component(const ComponentType& type) {
  auto c = type.make();
  EngineAccess::bind(*c, *this, type);
  Component* raw = c.get();
  attach_component(std::move(c));
  // On an object that is not live or is hidden, the component is only attached and no callback is
  // sent here.
  if (live_ && active_in_hierarchy_) {
    EngineAccess::lifecycle(*raw).created_called = true;
    raw->on_created();
    // Read after on_created, so a component that switches itself off there gets neither on_enable
    // nor a queued start.
    if (raw->enabled()) {
      EngineAccess::lifecycle(*raw).enable_sent = true;
      raw->on_enable();
      scene_.queue_start(*raw);
    }
  }
  return raw;
}

}  // namespace kl
