#pragma once
// A picture asset (PNG). Its size in texels is known in every backend, headless too, because GUI
// layouts use it; the pixels are decoded when a renderer first needs them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.hpp"
#include "platform/core/Result.hpp"
#include "platform/render/TexelBox.hpp"

namespace kl {

class AssetStore;

class Texture : public Asset {
 public:
  static constexpr const char* kKind = "texture";

  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA8 pixels, top row first; decoded on first use (empty if the file cannot be decoded).
  const std::vector<std::uint8_t>& pixels() const;
  // Whether pixels() has its answer without decoding (decoded, made in memory, or awaiting its file).
  bool decoded() const { return decoded_; }
  // A texture made in memory (font atlases, the camera placeholder, tests).
  static std::shared_ptr<Texture> from_pixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Reads the size from the PNG header and keeps the file bytes for decoding later.
  static Result<std::shared_ptr<Asset>> load(const std::string& path, AssetStore& store);
  // The same for PNG bytes from elsewhere (a model's embedded image); `label` names them in errors.
  static Result<std::shared_ptr<Texture>> from_png(const std::string& label, std::vector<std::uint8_t> bytes);
  // A picture whose file is still on its way (a browser fetches some packs after the first frame):
  // its size is known already (layouts read it), it has no pixels and draws nothing until
  // arrive() gives it its file.
  static std::shared_ptr<Texture> awaiting(const std::string& path, int width, int height);
  bool awaiting_file() const { return awaiting_; }
  // The file has come: the texture becomes what load() would have made of it (a size other than
  // the one announced is refused, as the layouts already use that one).
  Status arrive(std::vector<std::uint8_t> bytes);
  // Bumped when the pixels change (live camera textures); renderers re-upload.
  std::uint64_t version() const { return version_; }
  void replace_pixels(int width, int height, std::vector<std::uint8_t> rgba);
  // The pixels to change in place (a font atlas writes its glyphs into its page), and the word
  // that they have changed: no copy of a whole page for a few glyphs.
  std::vector<std::uint8_t>& pixels_to_edit();
  void pixels_changed() { ++version_; }
  // Where the texels that are not fully transparent lie, when known for the current pixels
  // without a look at every texel: worked out by the thread that decoded the picture, or told
  // by what made the pixels (a font atlas knows where it wrote its glyphs). Null otherwise.
  const TexelBox* known_visible_texels() const { return visible_version_ == version_ ? &visible_ : nullptr; }
  void set_visible_texels(const TexelBox& box) {
    visible_ = box;
    visible_version_ = version_;
  }
  // Renderer-private slot (the GPU texture id).
  mutable std::uint32_t gpu_handle = 0;
  mutable std::uint64_t gpu_version = 0;
  // Set by a GPU backend while it lives: frees the GPU copy of a texture that goes away.
  static inline void (*gpu_release)(std::uint32_t handle) = nullptr;
  Texture() = default;
  // A copy has the pixels but no GPU copy of its own yet.
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);
  ~Texture() override;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> file_bytes_;
  mutable std::vector<std::uint8_t> pixels_;
  mutable bool decoded_ = false;
  bool awaiting_ = false;
  std::uint64_t version_ = 1;
  mutable TexelBox visible_;
  mutable std::uint64_t visible_version_ = 0;  // the version visible_ belongs to; 0: none
};

}  // namespace kl
