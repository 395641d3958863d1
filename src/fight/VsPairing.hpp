#pragma once
// Who the VS screen shows after a won fight: the ladder's hero on the left, the opponent of the
// ladder's next fight on the right (heroes 1..5). Only "Level<a..e><0..2>" have a pairing.
#include <optional>
#include <string_view>
#include <utility>

namespace kl {

inline std::optional<std::pair<int, int>> vs_pairing(std::string_view scene) {
  if (scene.size() != 7 || scene.substr(0, 5) != "Level") return std::nullopt;
  if (scene[5] < 'a' || scene[5] > 'e' || scene[6] < '0' || scene[6] > '2') return std::nullopt;
  int hero = scene[5] - 'a' + 1;
  int fight = scene[6] - '0';
  // The ladder fights the other four heroes in ascending order; fight n's VS names fight n + 1's.
  int seen = 0;
  for (int h = 1; h <= 5; ++h) {
    if (h == hero) continue;
    if (seen == fight + 1) return std::make_pair(hero, h);
    ++seen;
  }
  return std::nullopt;
}

}  // namespace kl
