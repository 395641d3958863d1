#include "platform/backend/gl/GlMeshCache.hpp"

#include <cstddef>

namespace kl {

namespace {

const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [key, e] : entries_) free_entry(e);
}

void GlMeshCache::free_entry(Entry& e) {
  glDeleteVertexArrays(1, &e.vao);
  glDeleteBuffers(1, &e.vbo);
  glDeleteBuffers(1, &e.ebo);
  e = Entry{};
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

const GlMeshCache::Entry& GlMeshCache::get(const std::shared_ptr<const MeshData>& mesh) {
  auto it = entries_.find(mesh.get());
  if (it != entries_.end()) {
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
  glBindVertexArray(0);
  return entries_[mesh.get()] = std::move(e);
}

}  // namespace kl
