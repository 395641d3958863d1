// State machine files.
#include "platform/anim/ControllerLoader.hpp"
#include "fuzz/FuzzEngine.hpp"

// Parses the input as JSON and passes only a well-formed document on to the controller parser,
// ignoring its result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = kl::parse_json(kl::fuzz::text_of(data, size), "assets/anim/fuzz.json");
  if (doc) (void)kl::ControllerLoader::parse(*doc, "assets/anim/fuzz.json");
  return 0;
}
