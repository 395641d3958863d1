#pragma once
// The scene catalogue as the game relies on it: the build order that loading by index uses
// (assets/build.json holds the same list).
#include <array>
#include <string>
#include <vector>

namespace kl::scenes {

// Build index 0: the splash and privacy consent.
inline constexpr int StartupIndex = 0;
inline constexpr const char* Startup = "Startup";
// Menus and the practice scene.
inline constexpr const char* Main = "Main";
inline constexpr const char* MainDup = "MainDup";
inline constexpr const char* Testing = "Testing";

// Ladders: hero h (1..5) fights scenes "Level<a..e><0..3>" at build indices 4h-3 .. 4h.
inline constexpr int LadderFights = 4;
inline std::string ladder_scene(int hero, int fight) {
  return std::string("Level") + static_cast<char>('a' + hero - 1) + static_cast<char>('0' + fight);
}
inline constexpr int ladder_first_index(int hero) { return 1 + (hero - 1) * LadderFights; }
// The older colour menu's fight scenes "Level0" .. "Level5", last in the catalogue.
inline constexpr int OlderLevels = 6;
// Every scene the game loads by name; a catalogue without one of them is refused at start.
inline std::vector<std::string> required() {
  std::vector<std::string> names = {Startup, Main, MainDup, Testing};
  for (int hero = 1; hero <= 5; ++hero)
    for (int fight = 0; fight < LadderFights; ++fight) names.push_back(ladder_scene(hero, fight));
  return names;
}
inline std::string older_level_scene(int n) { return "Level" + std::to_string(n); }
// The last fight of a ladder ends it: "Levela3" .. "Levele3", and "Level5" (nothing follows it).
inline bool is_ladder_end(const std::string& scene) {
  return (scene.size() == 7 && scene.rfind("Level", 0) == 0 && scene[5] >= 'a' && scene[5] <= 'e' && scene[6] == '3') ||
         scene == older_level_scene(OlderLevels - 1);
}

}  // namespace kl::scenes
