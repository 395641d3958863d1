#pragma once
// What the page's address asks of a run, as words of its query: ?trace&scene=Levela0&steps=8.
//   trace        the --trace lines go to the browser console
//   scene=NAME   start in that scene (a name or a build index) instead of the start-up scene
//   steps=N      N frames of exactly 1/60 s per browser frame, drawn once (fast, exact runs)
//   autoplay     the autoplay bot plays, as with --autoplay
//   seed=N       the random draw's seed
#include <cstdint>
#include <string>
#include <vector>

namespace kl {

struct WebOptions {
  bool trace = false;
  std::string scene;
  int steps = 0;  // 0: one frame of real time per browser frame
  bool autoplay = false;
  std::uint64_t seed = 1;
  std::vector<std::string> unknown;  // words the page does not know (logged, then ignored)

  static WebOptions parse(const std::vector<std::string>& words);
};

}  // namespace kl
