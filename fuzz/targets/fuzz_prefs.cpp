// The save file. Whatever it accepts, what it then writes reads back equal.
#include <cstdlib>

#include "platform/prefs/PreferenceStore.hpp"
#include "fuzz/FuzzEngine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kl::fuzz::FuzzEngine f;
  kl::PreferenceStore& store = f.engine->prefs();
  if (!store.deserialise(kl::fuzz::text_of(data, size), "prefs.json")) return 0;
  std::string written = store.serialise();
  kl::fuzz::FuzzEngine g;
  std::vector<std::string> dropped;
  kl::Status again = g.engine->prefs().deserialise(written, "prefs.json", &dropped);
  if (!again || !dropped.empty() || g.engine->prefs().serialise() != written) std::abort();  // the round trip broke
  return 0;
}
