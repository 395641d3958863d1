/*
 * Turns a model asset into live scene objects and later writes poses onto them. build works in a
 * fixed order: nodes first, because renderers and clip tracks refer to them by file index; then
 * the clips; then the animated flags and the root node, which are worked out from the final clip
 * table. Track slots, rest_ and nodes_ share the model's node index, so a pose with one entry per
 * node can go straight to apply_pose. Entries of nodes_ stay empty for nodes outside the file's
 * scene.
 */
#include "platform/anim/SkinnedModel.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace kl {

void SkinnedModel::reflect(TypeBuilder<SkinnedModel>& t) {
  t.field("model", &SkinnedModel::model);
  t.field("clip_library", &SkinnedModel::clip_library);
  t.field("cast_shadow", &SkinnedModel::cast_shadow);
}

Status SkinnedModel::build() {
  // built_ is set only at the very end, so a second call after success does not add the nodes and
  // renderers again.
  if (built_) return {};
  if (!model) return Error{"field 'model': no model file given"};
  Status s = make_nodes();
  if (!s) return s;
  add_renderers();
  bind_clips(*model, true);
  // Libraries come after the model's own clips because the last clip bound under a name stays. One
  // that is the model itself needs no matching by name, its track nodes being this model's indices
  // already.
  for (const auto& lib : clip_library)
    if (lib) bind_clips(*lib, lib == model);
  animated_.assign(nodes_.size(), 0);
  for (const auto& [name, bc] : clips_)
    for (const BoundTrack& t : bc.tracks) animated_[static_cast<std::size_t>(t.slot)] = 1;
  find_root_slot();
  built_ = true;
  return {};
}

// Children declared under the model's object in the scene file become the nodes they name: they move
// to that node's place in the hierarchy and keep their own tag, layer, components and children.
Status SkinnedModel::make_nodes() {
  const ModelAsset& m = *model;
  SceneObject& self = object();
  // Every declared child is matched before anything is moved or created, so a wrong, ambiguous or
  // repeated name fails with the hierarchy untouched.
  std::vector<SceneObject*> attached(m.nodes.size(), nullptr);
  for (SceneObject* declared : std::vector<SceneObject*>(self.children())) {
    const std::string& name = declared->name();
    int found = -1, matches = 0;
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
      if (m.nodes[i].name == name) {
        if (found < 0) found = static_cast<int>(i);
        ++matches;
      }
    if (matches == 0)
      return Error{"child '" + name + "': model '" + m.path() + "' has no node of that name (children of a SkinnedModel name its joints)"};
    if (matches > 1)
      return Error{"child '" + name + "': model '" + m.path() + "' has " + std::to_string(matches) + " nodes of that name"};
    if (attached[static_cast<std::size_t>(found)])
      return Error{"child '" + name + "' is declared twice"};
    attached[static_cast<std::size_t>(found)] = declared;
  }
  nodes_.assign(m.nodes.size(), Ref<Transform>());
  rest_.resize(m.nodes.size());
  Scene& scene = self.scene();
  // Parents before children: walk down from the roots.
  std::vector<std::pair<int, SceneObject*>> todo;
  // Pushed in reverse because the list is taken from its end: roots 0 and 3 go in as 3, 0 and come
  // out as 0, 3, so nodes are placed in file order.
  for (auto it = m.roots.rbegin(); it != m.roots.rend(); ++it) todo.emplace_back(*it, &self);
  while (!todo.empty()) {
    auto [index, parent] = todo.back();
    todo.pop_back();
    const ModelNode& node = m.nodes[static_cast<std::size_t>(index)];
    SceneObject* o = attached[static_cast<std::size_t>(index)];
    if (o) {
      // The node's own children are not under it yet, so a hit here was not put there by this
      // walk; accepting it would leave two objects with one name.
      for (int c : node.children)
        if (o->find_child(m.nodes[static_cast<std::size_t>(c)].name))
          return Error{"child '" + node.name + "' declares its own child '" + m.nodes[static_cast<std::size_t>(c)].name +
                       "', which is also a node of the model: declare it directly under the model object"};
      o->set_parent(parent, false);
    } else {
      o = &scene.create_object(node.name, parent);
    }
    o->transform().set_local(node.rest.translation, node.rest.rotation, node.rest.scale);
    nodes_[static_cast<std::size_t>(index)] = Ref<Transform>(&o->transform(), o->life_token());
    rest_[static_cast<std::size_t>(index)] = node.rest;
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) todo.emplace_back(*it, o);
  }
  // Nodes outside the file's scene are not placed; an attachment naming one would be lost.
  for (std::size_t i = 0; i < m.nodes.size(); ++i)
    if (attached[i] && !nodes_[i]) return Error{"child '" + m.nodes[i].name + "' names a node outside the model's scene"};
  return {};
}

void SkinnedModel::add_renderers() {
  const ModelAsset& m = *model;
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    const ModelNode& node = m.nodes[i];
    if (node.mesh < 0 || !nodes_[i]) continue;
    SceneObject& o = nodes_[i]->object();
    for (const ModelPrimitive& prim : m.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
      auto* r = o.add_component<MeshRenderer>();
      r->mesh = prim.mesh;
      r->cast_shadow = cast_shadow;
      if (prim.material >= 0) {
        const ModelMaterial& mat = m.materials[static_cast<std::size_t>(prim.material)];
        r->color = mat.base_color;
        r->texture = mat.base_color_texture;
        r->transparent = mat.transparent;
        r->unlit = mat.unlit;
        r->double_sided = mat.double_sided;
        r->additive = mat.additive;
      }
      if (node.skin >= 0 && prim.mesh->skinned) {
        const ModelSkin& skin = m.skins[static_cast<std::size_t>(node.skin)];
        r->inverse_bind = skin.inverse_bind;
        r->bones.reserve(skin.joints.size());
        // Same order as skin.joints, so vertex joint indices and inverse_bind line up. A joint
        // outside the file's scene leaves an empty entry, which compute_skin_matrices turns into
        // identity.
        for (int j : skin.joints) r->bones.push_back(nodes_[static_cast<std::size_t>(j)]);
      }
    }
  }
}

void SkinnedModel::bind_clips(const ModelAsset& source, bool same_file) {
  const ModelAsset& m = *model;
  for (const auto& clip : source.clips) {
    BoundClip bc;
    bc.clip = clip;
    for (const NodeTrack& track : clip->tracks) {
      const ModelNode& src_node = source.nodes[static_cast<std::size_t>(track.node)];
      int slot = same_file ? track.node : m.find_node(src_node.name);
      if (slot < 0 || !nodes_[static_cast<std::size_t>(slot)]) continue;  // a joint this model does not have
      BoundTrack bt;
      bt.slot = slot;
      // Points into the clip's own track list, so the clip must outlive the table.
      bt.track = &track;
      // Makes up for different proportions: with the joint resting at height 1.0 in the library
      // and 0.8 here, the offset is -0.2 and a key at 1.1 plays at 0.9.
      if (!same_file) bt.translation_offset = m.nodes[static_cast<std::size_t>(slot)].rest.translation - src_node.rest.translation;
      bc.tracks.push_back(bt);
    }
    clips_[clip->name] = std::move(bc);
  }
}

// Root motion follows the topmost node that some clip moves (the hips, below a scaled root that no
// clip touches); a model whose clips move nothing uses the skin's topmost joint.
void SkinnedModel::find_root_slot() {
  const ModelAsset& m = *model;
  auto depth = [&](int n) {
    int d = 0;
    for (int p = m.nodes[static_cast<std::size_t>(n)].parent; p != -1; p = m.nodes[static_cast<std::size_t>(p)].parent) ++d;
    return d;
  };
  root_slot_ = -1;
  // Picks the shallowest translated node, and the lower index on a tie: slot 5 at depth 2 with
  // slots 7 and 3 at depth 1 gives 3, whatever order the clips come in.
  for (const auto& [name, bc] : clips_)
    for (const BoundTrack& t : bc.tracks)
      if (!t.track->translation.empty() &&
          (root_slot_ < 0 || depth(t.slot) < depth(root_slot_) || (depth(t.slot) == depth(root_slot_) && t.slot < root_slot_)))
        root_slot_ = t.slot;
  if (root_slot_ < 0) root_slot_ = m.root_joint;
  for (auto& [name, bc] : clips_) {
    bc.root_track = -1;
    for (std::size_t i = 0; i < bc.tracks.size(); ++i)
      if (bc.tracks[i].slot == root_slot_) bc.root_track = static_cast<int>(i);
    bc.root_start = root_slot_ >= 0 ? rest_[static_cast<std::size_t>(root_slot_)].translation : Vec3(0.0f);
    // Comes after root_track and the rest translation are set on the same clip; its x and z are
    // where PoseBlender holds a pinned root.
    bc.root_start = bc.root_translation(0.0f);
  }
}

const BoundClip* SkinnedModel::clip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> SkinnedModel::clip_names() const {
  std::vector<std::string> out;
  for (const auto& [name, bc] : clips_) out.push_back(name);
  return out;
}

SceneObject* SkinnedModel::find_node(std::string_view name) const {
  if (!model) return nullptr;
  int i = model->find_node(name);
  if (i < 0 || static_cast<std::size_t>(i) >= nodes_.size() || !nodes_[static_cast<std::size_t>(i)]) return nullptr;
  return &nodes_[static_cast<std::size_t>(i)]->object();
}

void SkinnedModel::apply_pose(const std::vector<JointPose>& pose) const {
  const std::size_t n = std::min(pose.size(), nodes_.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Nodes that no clip has a track for are left alone, so what other code does to their
    // placement survives animation.
    if (!animated_[i]) continue;
    Transform* t = nodes_[i].get();
    if (t) t->set_local(pose[i].translation, pose[i].rotation, pose[i].scale);
  }
}

}  // namespace kl
