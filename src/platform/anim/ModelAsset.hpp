#pragma once
// A model file (glTF 2.0 binary, .glb) as the game sees it: nodes, meshes, skins, materials and clips,
// already turned into our left-handed space (+x right, +y up, +z forward).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.hpp"
#include "platform/anim/JointPose.hpp"
#include "platform/core/Asset.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Result.hpp"
#include "platform/render/MeshData.hpp"
#include "platform/render/Texture.hpp"

namespace kl {

class AssetStore;

struct ModelNode {
  std::string name;          // as in the file ("Node<i>" when the file gives none)
  int parent = -1;           // node index, -1 for a root
  std::vector<int> children; // node indices, in file order
  JointPose rest;            // local placement in the file
  int mesh = -1;             // index into meshes, -1 for none
  int skin = -1;             // index into skins, -1 for none
};

struct ModelMaterial {
  std::string name;
  Vec4 base_color{1.0f};               // multiplied with the texture
  AssetRef<Texture> base_color_texture; // null: plain colour
  bool transparent = false;            // alpha mode BLEND
  bool unlit = false;                  // KHR_materials_unlit
  bool double_sided = false;           // both faces drawn (cards, thin cloth)
  bool additive = false;               // extras {"blend": "additive"}: adds light (glows, sparks)
};

struct ModelPrimitive {
  std::shared_ptr<const MeshData> mesh;
  int material = -1;  // index into materials, -1 for the default white
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
};

struct ModelSkin {
  std::string name;
  std::vector<int> joints;         // node indices, in the order vertex joint indices count
  std::vector<Mat4> inverse_bind;  // per joint: model space to the joint's space at bind time
};

class ModelAsset : public Asset {
 public:
  static constexpr const char* kKind = "model";

  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // nodes of the file's scene, in order
  std::vector<ModelMesh> meshes;
  std::vector<ModelSkin> skins;
  std::vector<ModelMaterial> materials;
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  int root_joint = -1;  // the topmost joint of the first skin, -1 if none

  // The first node of that name, or -1.
  int find_node(std::string_view node_name) const;
  // The clip of that name, or null.
  const AnimationClip* find_clip(std::string_view clip_name) const;

  // The asset loader: reads and converts a .glb file.
  static Result<std::shared_ptr<Asset>> load(const std::string& path, AssetStore& store);
};

}  // namespace kl
