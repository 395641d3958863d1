// Template files, instanced from a scene with an override, then played for a second.
#include "fuzz/FuzzEngine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kl::fuzz::FuzzEngine f;
  f.serve("assets/templates/fuzz.json", kl::fuzz::text_of(data, size));
  f.serve("assets/scenes/fuzz.json", R"({"objects": [{"template": "assets/templates/fuzz.json", "name": "T"}]})");
  f.load_and_play("assets/scenes/fuzz.json", 60);
  return 0;
}
