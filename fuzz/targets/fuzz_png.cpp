// PNG pictures: header read, then decoded.
#include "platform/render/Texture.hpp"
#include "fuzz/FuzzEngine.hpp"

// Builds a texture from a copy of the bytes and asks for pixels only if that succeeds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto tex = kl::Texture::from_png("fuzz.png", std::vector<std::uint8_t>(data, data + size));
  if (tex) (void)(*tex)->pixels();
  return 0;
}
