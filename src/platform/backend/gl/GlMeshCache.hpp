#pragma once
// GPU copies of meshes (vertex array, vertex and index buffers), made on first draw. A mesh is
// never changed once drawn (set a new one instead); copies of meshes that went away are freed.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <map>
#include <memory>

#include "platform/backend/gl/GlHeaders.hpp"
#include "platform/render/MeshData.hpp"
#include "platform/render/TexelFootprint.hpp"

namespace kl {

class GlMeshCache {
 public:
  // How a draw of a textured mesh reads its picture: the index ranges that need no mip levels
  // and those that do, and where they are.
  struct Plan {
    GLuint vao = 0;             // the mesh's own order, or its reordered copy
    GLsizei sharp_count = 0;    // the first indices: bilinear is enough
    GLsizei index_count = 0;    // all of them (the rest: trilinear)
  };
  // What a plan is made for. A fixed mesh drawn opaque gets its triangles reordered (no mip levels
  // first, then nearest first); a moving (skinned) one drawn opaque only split, judged from its
  // rest shape; a blended one keeps its order and is judged whole.
  enum class Use { fixed_opaque, fixed_blended, moving, moving_blended };
  struct Entry {
    std::weak_ptr<const MeshData> owner;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei index_count = 0;
    // The last plan, and what it was made for.
    GLuint ordered_vao = 0, ordered_ebo = 0;
    Plan plan;
    bool planned = false;
    Use planned_use = Use::fixed_opaque;
    Mat4 planned_for{0.0f};
    Vec4 planned_sizes{0.0f};  // viewport, texels
    int replans = 0;
  };
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The GPU copy of `mesh`, made now if needed.
  const Entry& get(const std::shared_ptr<const MeshData>& mesh);
  // Frees the copies of meshes that no longer exist.
  void sweep();
  // How to draw `mesh` through `clip_from_mesh` with a picture of `texels` (its size times the
  // draw's texture scale) into a `viewport`. Kept while the view's turn and scale stay (an
  // orthographic camera that only moves keeps it).
  Plan plan(const std::shared_ptr<const MeshData>& mesh, const Mat4& clip_from_mesh, Vec2 viewport, Vec2 texels, Use use);
  // Meshes of fewer triangles are judged whole and never reordered.
  static constexpr std::size_t kReorderFrom = 64 * 3;
  // After this many new plans a mesh keeps the one filter that suits every view.
  static constexpr int kMostReplans = 16;

 private:
  Entry& entry(const std::shared_ptr<const MeshData>& mesh);
  static void free_entry(Entry& e);
  static void set_attributes();
  std::map<const MeshData*, Entry> entries_;
  TriangleOrder order_;
};

}  // namespace kl
