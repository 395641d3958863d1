// Scene files: the loader, then a second of play of whatever it accepted.
#include "fuzz/FuzzEngine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kl::fuzz::FuzzEngine f;
  f.serve("assets/scenes/fuzz.json", kl::fuzz::text_of(data, size));
  f.load_and_play("assets/scenes/fuzz.json", 60);
  return 0;
}
