#pragma once
// Draws a mesh with one material at its object's transform. A skinned mesh is posed by its bones:
// the joint objects that an imported model made, in the skin's order.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/TypeBuilder.hpp"
#include "platform/render/MeshData.hpp"
#include "platform/render/Texture.hpp"
#include "platform/tween/Fadeable.hpp"

namespace kl {

class MeshRenderer : public Component, public Fadeable {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";
  static void reflect(TypeBuilder<MeshRenderer>& t);
  // Refuses a primitive name it does not know.
  Status after_fields_loaded() override;

  // Scene fields.
  std::string primitive;                 // "quad", "plane", "cube", "sphere", "capsule", "cylinder", or "" (mesh set by code)
  AssetRef<Texture> texture;             // main texture (null: plain colour)
  Vec4 color{1.0f};                      // multiplied with the texture; alpha fades
  Vec2 texture_offset{0.0f};             // sprite sheets: where the texture starts, from its bottom-left, v upward
  Vec2 texture_scale{1.0f};              // and how much of it covers the mesh
  bool transparent = false;              // drawn after opaque objects, sorted back to front, blended (also when color.a < 1)
  bool unlit = false;                    // ignores lights (banners, effects, backdrops)
  bool cast_shadow = false;              // a soft blob shadow on the floor under it
  bool double_sided = false;             // its back faces are drawn too (leaves, banners, effect cards)
  bool additive = false;                 // blended by adding its light (glows, sparks); drawn as transparent
  int sort_order = 0;                    // among transparent objects: higher draws later

  // Set by code (imported models).
  std::shared_ptr<const MeshData> mesh;
  std::vector<Ref<Transform>> bones;     // skinned: the joints, in skin order
  std::vector<Mat4> inverse_bind;        // skinned: per joint, mesh space to joint space (at most 64 joints)
  // Swapping the main texture at run time (costume colours).
  void set_texture(AssetRef<Texture> t) { texture = std::move(t); }

  float alpha() const override { return color.a; }
  void set_alpha(float a) override { color.a = a; }
};

}  // namespace kl
