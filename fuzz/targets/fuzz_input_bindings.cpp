// assets/input.json: named axes and buttons, then a frame of input through them.
#include "platform/input/InputBindings.hpp"
#include "platform/input/Input.hpp"
#include "fuzz/FuzzEngine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = kl::parse_json(kl::fuzz::text_of(data, size), "assets/input.json");
  if (!doc) return 0;
  kl::InputBindings b;
  if (b.load(*doc, "assets/input.json")) {
    kl::Input in;
    b.update(in, 1.0f / 60.0f);
  }
  return 0;
}
