#pragma once
// GPU copies of textures: uploaded from Texture::pixels() on first use, again when the texture's
// version changes, freed when the texture goes away.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <map>
#include <vector>

#include "platform/backend/gl/GlHeaders.hpp"
#include "platform/render/TexelFootprint.hpp"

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
  // Mip levels made on the CPU wait for the next frame: a new picture's first frame samples its full
  // size only (the same picture wherever it is not drawn smaller), and a launch or a scene's first
  // frame does not wait for every level of every picture it shows. Off for screenshots.
  void set_deferred_mips(bool on) { defer_mips_ = on && mips_on_cpu_; }
  // Builds the levels that earlier frames left waiting; call before a frame draws.
  void finish_mips();
  // Where `texture`'s visible (not fully transparent) texels are, found once per upload; null for
  // a picture that cannot be drawn as it is (missing, undecodable).
  const TexelBox* visible_texels(const Texture* texture);

 private:
  static void release(std::uint32_t handle);
  struct WaitingMips {
    GLuint id = 0;
    const Texture* texture = nullptr;
    std::uint64_t version = 0;
  };
  bool mips_on_cpu_ = false;
  bool defer_mips_ = false;
  std::vector<WaitingMips> waiting_;
  GLuint white_ = 0;
  GLuint missing_ = 0;                       // drawn for a picture that cannot be decoded
  std::map<GLuint, const Texture*> live_;    // what we uploaded, by GL id
  struct Visible {
    std::uint64_t version = 0;
    TexelBox box;
  };
  std::map<GLuint, Visible> visible_;        // by GL id, for the version uploaded
  static GlTextureCache* current_;
};

}  // namespace kl
