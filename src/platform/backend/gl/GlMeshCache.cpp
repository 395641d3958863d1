/*
 * Keeps each mesh's vertex and index buffers on the GPU, uploaded the first time the mesh is asked
 * for. plan() also works out how the mesh's triangles are to be filtered for a view, and may give
 * the mesh a second vertex array with reordered indices over the same vertices. Entries are keyed
 * by mesh address and watch the mesh through a weak reference, so sweep() can free those whose
 * mesh is gone.
 */
#include "platform/backend/gl/GlMeshCache.hpp"

#include <cstddef>

namespace kl {

namespace {

const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// Deletes GL objects, so the GL context must still be current here.
GlMeshCache::~GlMeshCache() {
  for (auto& [key, e] : entries_) free_entry(e);
}

void GlMeshCache::free_entry(Entry& e) {
  glDeleteVertexArrays(1, &e.vao);
  glDeleteBuffers(1, &e.vbo);
  glDeleteBuffers(1, &e.ebo);
  if (e.ordered_vao) glDeleteVertexArrays(1, &e.ordered_vao);
  if (e.ordered_ebo) glDeleteBuffers(1, &e.ordered_ebo);
  e = Entry{};
}

// Records the layout in the bound vertex array, reading from the bound array buffer: both must be
// bound before the call.
void GlMeshCache::set_attributes() {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, color)));
  glEnableVertexAttribArray(4);
  glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, stride, offset(offsetof(Vertex, joints)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, weights)));
}

GlMeshCache::Plan GlMeshCache::plan(const std::shared_ptr<const MeshData>& mesh, const Mat4& clip_from_mesh, Vec2 viewport,
                                    Vec2 texels, Use use) {
  Entry& e = entry(mesh);
  // An orthographic view's filter and depth order do not change as it moves: key on its turn and scale.
  Mat4 key = clip_from_mesh;
  // The bottom row is 0, 0, 0, 1 when w stays 1 for every point. Only then is the translation
  // column dropped from the key, so panning such a view reuses the plan.
  const bool orthographic = key[0][3] == 0.0f && key[1][3] == 0.0f && key[2][3] == 0.0f && key[3][3] == 1.0f;
  if (orthographic) key[3] = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  Vec4 sizes(viewport, texels);
  if (e.planned && e.planned_use == use && e.planned_for == key && e.planned_sizes == sizes) return e.plan;
  // A mesh whose view keeps changing (shared by moving objects, turning in front of the camera)
  // would be judged anew every frame: it draws with mip levels throughout, as it always could.
  if (e.replans >= kMostReplans) return Plan{e.vao, 0, e.index_count};
  ++e.replans;
  // The key is stored before the work so that the early return below is remembered too.
  e.planned = true;
  e.planned_use = use;
  e.planned_for = key;
  e.planned_sizes = sizes;
  e.plan = Plan{e.vao, 0, e.index_count};
  if (use == Use::fixed_opaque || use == Use::fixed_blended)
    order_triangles_for_filter(*mesh, clip_from_mesh, viewport, texels, order_);
  else
    order_moving_triangles_for_filter(*mesh, clip_from_mesh, viewport, texels, order_);
  const auto sharp = static_cast<GLsizei>(order_.sharp_count);
  if (use == Use::fixed_blended || use == Use::moving_blended || mesh->indices.size() < kReorderFrom) {
    // These meshes keep their index order, so they cannot be split: the plan is sharp for all
    // indices or for none.
    if (sharp == e.index_count) e.plan.sharp_count = sharp;
    return e.plan;
  }
  if (!e.ordered_vao) {
    glGenVertexArrays(1, &e.ordered_vao);
    glBindVertexArray(e.ordered_vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    set_attributes();
    glGenBuffers(1, &e.ordered_ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ordered_ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(order_.indices.size() * sizeof(std::uint32_t)),
                 order_.indices.data(), GL_DYNAMIC_DRAW);
  } else {
    // The vertex array brings its own index buffer binding, so the upload below lands in
    // ordered_ebo.
    glBindVertexArray(e.ordered_vao);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(order_.indices.size() * sizeof(std::uint32_t)),
                    order_.indices.data());
  }
  // Unbinding keeps later index buffer binds from changing this vertex array.
  glBindVertexArray(0);
  e.plan = Plan{e.ordered_vao, sharp, e.index_count};
  return e.plan;
}

void GlMeshCache::sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      free_entry(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

const GlMeshCache::Entry& GlMeshCache::get(const std::shared_ptr<const MeshData>& mesh) { return entry(mesh); }

GlMeshCache::Entry& GlMeshCache::entry(const std::shared_ptr<const MeshData>& mesh) {
  auto it = entries_.find(mesh.get());
  if (it != entries_.end()) {
    // An expired owner locks to null and so never equals the mesh, even when the address is the
    // same.
    if (it->second.owner.lock() == mesh) return it->second;
    free_entry(it->second);  // a new mesh at the address of one that went away
    entries_.erase(it);
  }
  Entry e;
  e.owner = mesh;
  e.index_count = static_cast<GLsizei>(mesh->indices.size());
  glGenVertexArrays(1, &e.vao);
  glBindVertexArray(e.vao);
  glGenBuffers(1, &e.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &e.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  set_attributes();
  glBindVertexArray(0);
  return entries_[mesh.get()] = std::move(e);
}

}  // namespace kl
