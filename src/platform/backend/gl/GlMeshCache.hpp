#pragma once
// GPU copies of meshes (vertex array, vertex and index buffers), made on first draw. A mesh is
// never changed once drawn (set a new one instead); copies of meshes that went away are freed.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <map>
#include <memory>

#include "platform/backend/gl/GlHeaders.hpp"
#include "platform/render/MeshData.hpp"

namespace kl {

class GlMeshCache {
 public:
  struct Entry {
    std::weak_ptr<const MeshData> owner;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei index_count = 0;
  };
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The GPU copy of `mesh`, made now if needed.
  const Entry& get(const std::shared_ptr<const MeshData>& mesh);
  // Frees the copies of meshes that no longer exist.
  void sweep();

 private:
  static void free_entry(Entry& e);
  std::map<const MeshData*, Entry> entries_;
};

}  // namespace kl
