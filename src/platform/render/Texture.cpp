/*
 * Reads a PNG's size from its header, keeps the compressed bytes, and decodes them to RGBA8 when
 * pixels() is first called. Textures can also start from pixels in memory, or as an announced size
 * that arrive() later fills. A version counter ties the parts together: each change of picture
 * raises it, which marks both the GPU copy and the visible-texel box as belonging to an older
 * picture.
 */
#include "platform/render/Texture.hpp"

#include "platform/core/AssetStore.hpp"
#include "platform/render/PalettePng.hpp"
#include "platform/render/TexelFootprint.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace kl {

namespace {

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

}  // namespace

// The GPU handle is not in this list, so it starts at 0 and two destructors never release the same
// one. Version and box version are copied together, so a box that was known stays known.
Texture::Texture(const Texture& other)
    : Asset(other),
      width_(other.width_),
      height_(other.height_),
      file_bytes_(other.file_bytes_),
      pixels_(other.pixels_),
      decoded_(other.decoded_),
      awaiting_(other.awaiting_),
      version_(other.version_),
      visible_(other.visible_),
      visible_version_(other.visible_version_) {}

Texture& Texture::operator=(const Texture& other) {
  if (this == &other) return *this;
  Asset::operator=(other);
  width_ = other.width_;
  height_ = other.height_;
  file_bytes_ = other.file_bytes_;
  pixels_ = other.pixels_;
  decoded_ = other.decoded_;
  awaiting_ = other.awaiting_;
  // The two objects count versions separately, so the other's box version means nothing here. It
  // becomes this object's new version, or 0, which never matches because versions start at 1 and
  // only rise.
  const bool box_known = other.known_visible_texels() != nullptr;
  visible_ = other.visible_;
  ++version_;  // whatever the GPU holds for this object is stale now
  visible_version_ = box_known ? version_ : 0;
  return *this;
}

Texture::~Texture() {
  // Handle 0 means nothing was uploaded, and the hook is null when no GPU backend has set it.
  if (gpu_handle && gpu_release) gpu_release(gpu_handle);
}

Result<std::shared_ptr<Asset>> Texture::load(const std::string& path, AssetStore& store) {
  auto bytes = store.read_bytes(path);
  if (!bytes) return bytes.error();
  auto tex = from_png(path, std::move(*bytes));
  if (!tex) return tex.error();
  return std::shared_ptr<Asset>(*tex);
}

Result<std::shared_ptr<Texture>> Texture::from_png(const std::string& label, std::vector<std::uint8_t> bytes) {
  const auto& b = bytes;
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes cover all that is read below: 8 of signature, 4 of chunk length, 4 of "IHDR", 4 of
  // width and 4 of height.
  if (b.size() < 24 || !std::equal(kSignature, kSignature + 8, b.begin()) || b[12] != 'I' || b[13] != 'H' ||
      b[14] != 'D' || b[15] != 'R')
    return Error{label + ": not a PNG file"};
  auto tex = std::make_shared<Texture>();
  // Big-endian, so bytes 0, 0, 1, 0 give 256. A value too large for int turns negative and fails
  // the range check.
  tex->width_ = static_cast<int>(be32(&b[16]));
  tex->height_ = static_cast<int>(be32(&b[20]));
  if (tex->width_ <= 0 || tex->height_ <= 0 || tex->width_ > 16384 || tex->height_ > 16384)
    return Error{label + ": PNG size " + std::to_string(tex->width_) + "x" + std::to_string(tex->height_) + " is out of range"};
  tex->file_bytes_ = std::move(bytes);
  return tex;
}

std::shared_ptr<Texture> Texture::awaiting(const std::string& path, int width, int height) {
  auto tex = std::make_shared<Texture>();
  tex->set_path(path);
  tex->width_ = width;
  tex->height_ = height;
  // Set so that pixels() returns its empty buffer instead of trying to decode a file that has not
  // come.
  tex->decoded_ = true;  // nothing to decode yet
  tex->awaiting_ = true;
  return tex;
}

Status Texture::arrive(std::vector<std::uint8_t> bytes) {
  // The bytes are parsed into a temporary texture, so a bad file or a wrong size returns an error
  // and leaves this one still awaiting.
  auto made = from_png(path(), std::move(bytes));
  if (!made) return made.error();
  Texture& t = **made;
  if (t.width_ != width_ || t.height_ != height_)
    return Error{path() + ": PNG size " + std::to_string(t.width_) + "x" + std::to_string(t.height_) +
                 " is not the announced " + std::to_string(width_) + "x" + std::to_string(height_)};
  file_bytes_ = std::move(t.file_bytes_);
  pixels_.clear();
  decoded_ = false;
  awaiting_ = false;
  ++version_;
  return {};
}

std::shared_ptr<Texture> Texture::from_pixels(int width, int height, std::vector<std::uint8_t> rgba) {
  auto tex = std::make_shared<Texture>();
  tex->replace_pixels(width, height, std::move(rgba));
  return tex;
}

void Texture::replace_pixels(int width, int height, std::vector<std::uint8_t> rgba) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  decoded_ = true;
  awaiting_ = false;
  ++version_;
}

std::vector<std::uint8_t>& Texture::pixels_to_edit() {
  // Decodes first, since a decode after the caller's edits would overwrite them. The caller
  // reports the edits with pixels_changed().
  pixels();
  return pixels_;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
  if (!decoded_) {
    // Set before the attempt, so a file that cannot be decoded is tried once and then stays empty.
    decoded_ = true;
    if (!decode_palette_png(file_bytes_.data(), file_bytes_.size(), pixels_)) {
      int w = 0, h = 0, n = 0;
      // The fallback when the palette decoder declines; the final 4 asks for RGBA whatever
      // channels the file has.
      stbi_uc* data = stbi_load_from_memory(file_bytes_.data(), static_cast<int>(file_bytes_.size()), &w, &h, &n, 4);
      if (data) {
        pixels_.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        stbi_image_free(data);
      }
    }
    // While the texels are fresh in the cache, and on the decoding thread rather than the drawing one.
    if (pixels_.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
      visible_ = visible_texels(pixels_.data(), width_, height_);
      visible_version_ = version_;
    }
  }
  return pixels_;
}

}  // namespace kl
