#pragma once
// A model placed in the scene. Loading makes every node of the file a child scene object named as in
// the file (joints included), adds a MeshRenderer for each mesh primitive on its node's object, and
// gathers the clips of the file and of its clip libraries. Children that the scene file declares under
// the model's object name the joints they become (see docs/anim/models.md), so a scene can hang
// colliders, tags and props on a hand.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/BoundClip.hpp"
#include "platform/anim/JointPose.hpp"
#include "platform/anim/ModelAsset.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/TypeBuilder.hpp"

namespace kl {

class SkinnedModel : public Component {
 public:
  static constexpr const char* kTypeName = "SkinnedModel";
  static void reflect(TypeBuilder<SkinnedModel>& t);

  // Scene fields.
  AssetRef<ModelAsset> model;                     // the .glb file
  std::vector<AssetRef<ModelAsset>> clip_library; // more .glb files whose clips play on this model, matched by joint name
  bool cast_shadow = false;                       // its renderers cast the blob shadow

  // Makes the node objects, renderers and clip table (loading calls it; code that adds the component
  // sets `model` and calls it once).
  Status build();
  Status after_fields_loaded() override { return build(); }
  bool is_built() const { return built_; }

  // The clip of that name (later clip libraries replace earlier clips of the same name), or null.
  const BoundClip* clip(std::string_view name) const;
  // Every clip name, sorted.
  std::vector<std::string> clip_names() const;

  // Nodes: one scene object per node of the file, in file order.
  std::size_t node_count() const { return nodes_.size(); }
  Transform* node(std::size_t index) const { return nodes_[index].get(); }
  // The object of the first node of that name, or null.
  SceneObject* find_node(std::string_view name) const;
  // The node that root motion follows: the topmost node some clip translates (the hips), -1 if none.
  int root_slot() const { return root_slot_; }

  // The file's own placement of every node.
  const std::vector<JointPose>& rest_pose() const { return rest_; }
  // Writes a pose (one entry per node) to the node objects that some clip animates.
  void apply_pose(const std::vector<JointPose>& pose) const;
  // The model's path, for messages.
  std::string model_path() const { return model ? model->path() : std::string("(no model)"); }

 private:
  Status make_nodes();
  void add_renderers();
  void bind_clips(const ModelAsset& source, bool same_file);
  void find_root_slot();

  bool built_ = false;
  int root_slot_ = -1;
  std::vector<Ref<Transform>> nodes_;
  std::vector<JointPose> rest_;
  std::vector<std::uint8_t> animated_;  // per node: some clip moves it
  std::map<std::string, BoundClip, std::less<>> clips_;
};

}  // namespace kl
