// --set values, read into a field of every type a scene file can hold.
#include "platform/core/FieldCodec.hpp"
#include "platform/core/FieldOverride.hpp"
#include "fuzz/FuzzEngine.hpp"

// Appends the input to a fixed object and field path, so only the text after the equals sign
// varies, then offers the one parsed value to seven field codecs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto o = kl::FieldOverride::parse("Match/Controller#PowerBar.P2_power=" + kl::fuzz::text_of(data, size));
  if (!o) return 0;
  kl::FieldContext ctx{};
  // One target per codec; no result is checked, so a value refused as one type is still tried as
  // the rest.
  bool b;
  int i;
  float x;
  std::string s;
  kl::Vec3 v;
  std::vector<float> fs;
  std::vector<std::string> ss;
  (void)kl::FieldCodec<bool>::read(b, o->value, ctx);
  (void)kl::FieldCodec<int>::read(i, o->value, ctx);
  (void)kl::FieldCodec<float>::read(x, o->value, ctx);
  (void)kl::FieldCodec<std::string>::read(s, o->value, ctx);
  (void)kl::FieldCodec<kl::Vec3>::read(v, o->value, ctx);
  (void)kl::FieldCodec<std::vector<float>>::read(fs, o->value, ctx);
  (void)kl::FieldCodec<std::vector<std::string>>::read(ss, o->value, ctx);
  return 0;
}
