/*
 * Turns the page's query words into options. A word with an unknown key or an unusable value goes
 * whole into unknown and leaves its option as it was; for a repeated key the last valid word wins.
 */
#include "app/web/WebOptions.hpp"

#include <charconv>

namespace kl {

namespace {

template <class T>
bool number(const std::string& text, T& out, T lowest, T highest) {
  // The whole text must be a number in range: "8x" and "601" fail for steps, and out is then left
  // untouched.
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lowest || v > highest) return false;
  out = v;
  return true;
}

}  // namespace

WebOptions WebOptions::parse(const std::vector<std::string>& words) {
  WebOptions o;
  for (const std::string& word : words) {
    if (word.empty()) continue;
    auto eq = word.find('=');
    std::string key = word.substr(0, eq);
    std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
    bool ok = true;
    if (key == "trace")
      o.trace = true;
    else if (key == "autoplay")
      o.autoplay = true;
    else if (key == "scene")
      ok = !value.empty() && (o.scene = value, true);
    else if (key == "steps")
      ok = number(value, o.steps, 1, 600);
    else if (key == "seed")
      ok = number<std::uint64_t>(value, o.seed, 0, UINT64_MAX);
    else
      ok = false;
    if (!ok) o.unknown.push_back(word);
  }
  return o;
}

}  // namespace kl
