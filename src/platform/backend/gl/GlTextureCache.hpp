#pragma once
// GPU copies of textures: uploaded from Texture::pixels() on first use, again when the texture's
// version changes, freed when the texture goes away.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <map>

#include "platform/backend/gl/GlHeaders.hpp"

namespace kl {

class Texture;

class GlTextureCache {
 public:
  // `mips_on_cpu`: build the mip levels here instead of by the GPU (for software GPUs, where the
  // GPU's own way costs a shader compile at the first upload).
  explicit GlTextureCache(bool mips_on_cpu);
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture to sample for `texture` (a white texel for null).
  GLuint get(const Texture* texture);
  GLuint white() const { return white_; }

 private:
  static void release(std::uint32_t handle);
  bool mips_on_cpu_ = false;
  GLuint white_ = 0;
  GLuint missing_ = 0;                       // drawn for a picture that cannot be decoded
  std::map<GLuint, const Texture*> live_;    // what we uploaded, by GL id
  static GlTextureCache* current_;
};

}  // namespace kl
