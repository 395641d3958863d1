// The build catalogue, checked as at start (every entry's file).
#include "fuzz/FuzzEngine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kl::fuzz::FuzzEngine f;
  f.serve("assets/build.json", kl::fuzz::text_of(data, size));
  if (f.engine->scenes().load_catalogue("assets/build.json")) (void)f.engine->scenes().load_now(0);
  return 0;
}
