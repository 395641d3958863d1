/*
 * Keeps one GL texture per Texture, uploading pixels when get() finds no copy or one of another
 * version. The GL id and the uploaded version sit in the Texture itself, while live_ leads from
 * ids back to textures so the destructor can reset them. Texture gives copies back through the
 * static gpu_release hook, which acts on current_, the cache constructed last.
 */
#include "platform/backend/glfw/GlTextureCache.hpp"

#include <vector>

#include "platform/render/Texture.hpp"

namespace kl {

GlTextureCache* GlTextureCache::current_ = nullptr;

namespace {

GLuint make_texture(int w, int h, const std::uint8_t* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  return id;
}

}  // namespace

GlTextureCache::GlTextureCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = make_texture(1, 1, white);
  const std::uint8_t magenta[4] = {255, 0, 255, 255};
  missing_ = make_texture(1, 1, magenta);
  current_ = this;
  Texture::gpu_release = &GlTextureCache::release;
}

GlTextureCache::~GlTextureCache() {
  // Textures outlive this context: they forget their GPU copies, a later context uploads anew.
  for (auto& [id, tex] : live_) {
    tex->gpu_handle = 0;
    tex->gpu_version = 0;
    glDeleteTextures(1, &id);
  }
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &missing_);
  if (current_ == this) {
    current_ = nullptr;
    Texture::gpu_release = nullptr;
  }
}

// Deletes only ids listed in live_; white_ and missing_ are not entered there, so they stay until
// the destructor.
void GlTextureCache::release(std::uint32_t handle) {
  if (!current_) return;
  auto it = current_->live_.find(handle);
  if (it == current_->live_.end()) return;
  current_->live_.erase(it);
  GLuint id = handle;
  glDeleteTextures(1, &id);
}

GLuint GlTextureCache::get(const Texture* t) {
  if (!t) return white_;
  if (t->gpu_handle && t->gpu_version == t->version()) return t->gpu_handle;
  const std::vector<std::uint8_t>& pixels = t->pixels();
  // Widened before multiplying, so large sizes do not overflow int. At 4 bytes a texel, 64 x 32
  // needs 8192.
  std::size_t needed = static_cast<std::size_t>(t->width()) * static_cast<std::size_t>(t->height()) * 4;
  if (t->width() <= 0 || t->height() <= 0 || pixels.size() < needed) return missing_;
  if (t->gpu_handle) {
    // New pixels for a texture we hold: replace in place.
    glBindTexture(GL_TEXTURE_2D, t->gpu_handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
  } else {
    t->gpu_handle = make_texture(t->width(), t->height(), pixels.data());
    live_[t->gpu_handle] = t;
  }
  // Recorded only after an upload: a picture answered with missing_ is tried again at the next
  // get().
  t->gpu_version = t->version();
  return t->gpu_handle;
}

}  // namespace kl
