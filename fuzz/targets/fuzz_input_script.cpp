// Input scripts (--input).
#include "platform/input/InputScript.hpp"
#include "fuzz/FuzzEngine.hpp"

// Parses the text, then feeds an accepted script up to time 1e9 into an empty callback.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto script = kl::InputScript::parse(kl::fuzz::text_of(data, size), "fuzz.txt");
  if (script) script->feed_until(1e9, [](const kl::InputEvent&) {});
  return 0;
}
