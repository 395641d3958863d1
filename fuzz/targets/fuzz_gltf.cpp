// glTF binaries through our importer, textures decoded.
#include "platform/anim/GltfImporter.hpp"
#include "fuzz/FuzzEngine.hpp"

// Imports a copy of the bytes and, if that succeeds, asks for the pixels of each base colour
// texture a material has.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto model = kl::GltfImporter::import_glb(std::vector<std::uint8_t>(data, data + size), "assets/models/fuzz.glb");
  if (model)
    for (const auto& m : (*model)->materials)
      if (m.base_color_texture) (void)m.base_color_texture->pixels();
  return 0;
}
