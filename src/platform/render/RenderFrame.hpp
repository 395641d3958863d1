#pragma once
// One frame's drawing as plain data: what the scene holds, turned into draw items per camera. The
// renderer core fills it without touching a GPU; a backend executes it. It owns what it points at
// (meshes, textures), so it stays valid after the scene that made it is gone.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/DebugLine.hpp"
#include "platform/core/Asset.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/DrawList2D.hpp"
#include "platform/render/MeshData.hpp"
#include "platform/render/Texture.hpp"

namespace kl {

enum class ClearMode { color, depth, nothing };

// One mesh with one material at one place.
struct DrawItem {
  std::shared_ptr<const MeshData> mesh;
  AssetRef<Texture> texture;        // null: plain colour
  Mat4 model{1.0f};                 // mesh to world
  Vec4 color{1.0f};
  Vec2 texture_offset{0.0f};
  Vec2 texture_scale{1.0f};
  bool blended = false;             // drawn with alpha after the opaque items, back to front
  bool additive = false;            // blended by adding (a blended item)
  bool unlit = false;
  bool double_sided = false;        // back faces drawn too
  bool mirrored = false;            // placed through a reflection: its winding turns, so culling flips
  int sort_order = 0;
  int layer = 0;
  Vec3 centre{0.0f};                // world centre of its bounds (sorting)
  std::uint32_t skin_first = 0;     // joint matrices in RenderFrame::skin_matrices
  std::uint32_t skin_count = 0;     // 0: not skinned
  std::uint32_t scene_order = 0;    // position in the scene, the last tie-break
};

// A soft dark disc on the floor plane y = 0.
struct BlobShadow {
  Vec3 centre{0.0f};
  float radius = 0.5f;
  float strength = 0.5f;  // darkness at the centre, 0..1
  int layer = 0;
};


// What one camera draws, in drawing order.
struct CameraPass {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Mat4 view_projection{1.0f};
  Vec3 position{0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};
  bool orthographic = false;
  ClearMode clear = ClearMode::color;
  Vec4 clear_color{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<std::uint32_t> opaque;       // into RenderFrame::items, front to back
  std::vector<std::uint32_t> transparent;  // into RenderFrame::items, by sort order, then back to front
  std::vector<std::uint32_t> shadows;      // into RenderFrame::shadows
  bool draws_debug_lines = false;          // the main camera draws the debug overlay
};

struct SceneLighting {
  Vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels (unit)
  Vec3 color{1.0f};                   // colour times intensity
  Vec3 ambient{0.4f};
  float shadow_strength = 0.6f;
};

struct RenderFrame {
  int width = 0;
  int height = 0;
  std::vector<DrawItem> items;
  std::vector<Mat4> skin_matrices;
  std::vector<BlobShadow> shadows;
  std::vector<CameraPass> cameras;    // in drawing order (increasing depth)
  SceneLighting lighting;
  std::vector<DebugLine> debug_lines;  // empty unless the debug overlay is on
  DrawList2D screen_images;            // screen-space picture elements, drawn before the GUI
  // Empties the frame (keeps its storage).
  void clear();
};

}  // namespace kl
