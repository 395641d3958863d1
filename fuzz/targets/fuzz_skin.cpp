// GUI skin files (their pictures come from the project).
#include "platform/gui/GuiSkin.hpp"
#include "fuzz/FuzzEngine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kl::fuzz::FuzzEngine f;
  f.serve("assets/skins/fuzz.json", kl::fuzz::text_of(data, size));
  (void)f.engine->assets().load<kl::GuiSkin>("assets/skins/fuzz.json");
  return 0;
}
