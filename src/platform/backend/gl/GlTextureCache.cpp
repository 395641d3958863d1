#include "platform/backend/gl/GlTextureCache.hpp"

#include <vector>

#include "platform/render/MipLevels.hpp"
#include "platform/render/Texture.hpp"

namespace kl {

GlTextureCache* GlTextureCache::current_ = nullptr;

namespace {

// Levels 1 and down of the bound texture, each made from the one above it.
void upload_mips(int w, int h, const std::uint8_t* rgba) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  MipLevel level;
  for (GLint i = 1; w > 1 || h > 1; ++i) {
    level = next_mip_level(rgba, w, h);  // made from the old level before that one is freed
    w = level.width;
    h = level.height;
    rgba = level.rgba.data();
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  }
}

// Uploads the picture into the bound texture: with its whole mip chain, or (`top_only`) its full
// size alone, which is then the only level sampled until the rest follow.
void upload(int w, int h, const std::uint8_t* rgba, bool mips_on_cpu, bool top_only = false) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (!mips_on_cpu) {
    glGenerateMipmap(GL_TEXTURE_2D);
    return;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, top_only ? 0 : 1000);
  if (!top_only) upload_mips(w, h, rgba);
}

GLuint make_texture(int w, int h, const std::uint8_t* rgba, bool mips_on_cpu) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  upload(w, h, rgba, mips_on_cpu);
  return id;
}

GLuint new_texture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return id;
}

}  // namespace

GlTextureCache::GlTextureCache(bool mips_on_cpu) : mips_on_cpu_(mips_on_cpu) {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = make_texture(1, 1, white, true);
  const std::uint8_t magenta[4] = {255, 0, 255, 255};
  missing_ = make_texture(1, 1, magenta, true);
  const std::uint8_t clear[4] = {0, 0, 0, 0};
  transparent_ = make_texture(1, 1, clear, true);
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
  glDeleteTextures(1, &transparent_);
  if (current_ == this) {
    current_ = nullptr;
    Texture::gpu_release = nullptr;
  }
}

void GlTextureCache::release(std::uint32_t handle) {
  if (!current_) return;
  auto it = current_->live_.find(handle);
  if (it == current_->live_.end()) return;
  current_->live_.erase(it);
  current_->visible_.erase(handle);
  GLuint id = handle;
  glDeleteTextures(1, &id);
}

void GlTextureCache::decode_ahead(const Texture* t) {
#ifndef __EMSCRIPTEN__  // a page has no threads of ours: it decodes each picture when drawn
  // Small pictures decode faster than a thread starts.
  constexpr long kLarge = 256 * 256;
  // (The map first: a picture on its way is its thread's until get() has waited for it.)
  if (!t || decoding_.count(t) || t->decoded() || static_cast<long>(t->width()) * t->height() < kLarge) return;
  decoding_.emplace(t, std::async(std::launch::async, [t] { t->pixels(); }));
#else
  (void)t;
#endif
}

void GlTextureCache::finish_decoding() {
  for (auto& [texture, done] : decoding_) done.wait();
  decoding_.clear();
}

GLuint GlTextureCache::get(const Texture* t) {
  if (!t) return white_;
  if (t->gpu_handle && t->gpu_version == t->version()) return t->gpu_handle;
  if (auto it = decoding_.find(t); it != decoding_.end()) {
    it->second.wait();
    decoding_.erase(it);
  }
  if (t->awaiting_file()) return transparent_;  // uploaded once its file has come
  const std::vector<std::uint8_t>& pixels = t->pixels();
  std::size_t needed = static_cast<std::size_t>(t->width()) * static_cast<std::size_t>(t->height()) * 4;
  if (t->width() <= 0 || t->height() <= 0 || pixels.size() < needed) return missing_;
  if (!t->gpu_handle) {
    t->gpu_handle = new_texture();
    live_[t->gpu_handle] = t;
  }
  // New pixels for a texture we hold replace the old ones in place.
  glBindTexture(GL_TEXTURE_2D, t->gpu_handle);
  upload(t->width(), t->height(), pixels.data(), mips_on_cpu_, defer_mips_);
  t->gpu_version = t->version();
  if (defer_mips_) waiting_.push_back(WaitingMips{t->gpu_handle, t, t->gpu_version});
  return t->gpu_handle;
}

const TexelBox* GlTextureCache::visible_texels(const Texture* t) {
  GLuint id = get(t);
  if (!t || id == missing_ || id != t->gpu_handle) return nullptr;
  if (const TexelBox* known = t->known_visible_texels()) return known;
  Visible& v = visible_[id];
  if (v.version != t->gpu_version) {
    v.version = t->gpu_version;
    v.box = kl::visible_texels(t->pixels().data(), t->width(), t->height());
  }
  return &v.box;
}

void GlTextureCache::finish_mips() {
  for (const WaitingMips& w : waiting_) {
    // Gone, or uploaded again since (with levels of its own then): nothing to add.
    auto it = live_.find(w.id);
    if (it == live_.end() || it->second != w.texture || w.texture->gpu_version != w.version) continue;
    const std::vector<std::uint8_t>& pixels = w.texture->pixels();
    glBindTexture(GL_TEXTURE_2D, w.id);
    upload_mips(w.texture->width(), w.texture->height(), pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
  }
  waiting_.clear();
}

}  // namespace kl
