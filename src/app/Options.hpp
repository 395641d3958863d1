#pragma once
// The command line of kickline, parsed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kl {

struct Options {
  bool headless = false;
  std::string scene;                 // name or build index; empty: build index 0
  std::optional<double> seconds;     // stop after this many unscaled seconds (headless)
  std::optional<std::int64_t> frames;  // or after this many frames (headless steps, or frames shown)
  int fps = 60;
  int width = 1280;
  int height = 800;
  std::string prefs;                 // store file; empty: the default place
  std::uint64_t seed = 1;
  std::vector<std::string> sets;     // --set OBJECT_PATH#Component.field=VALUE
  std::string input;                 // --input FILE
  std::string trace;                 // --trace FILE
  std::string dump_state;            // --dump-state FILE
  std::string dump_state_every;      // --dump-state-every FILE: one JSON line of the state per frame
  std::string gui_dump;              // --gui-dump FILE: the last frame's GUI elements, at exit
  std::string gui_dump_every;        // --gui-dump-every FILE: one JSON line of GUI elements per frame
  std::string root;                  // project root (assets/ below it)
  std::string screenshot;            // --screenshot FILE: a PNG of the window, then quit
  double screenshot_at = 0.0;        // --screenshot-at S: unscaled seconds of game time
  bool debug_overlay = false;        // --debug-overlay: debug lines shown from the start (F3 toggles)
  bool verbose = false;              // --verbose: the game's debug lines on stderr too
  bool autoplay = false;             // --autoplay: a seeded bot plays the player's side
  int matches = 0;                   // --matches N: end after N decided matches (0: no limit)
  std::optional<int> multisample;    // --multisample N: samples per pixel in a window; unset: by renderer
};

// Parses argv. On --help or --version prints and returns exit code 0 in `exit_code`; on a bad
// argument prints one line to stderr and sets exit code 2.
struct ParsedOptions {
  Options options;
  std::optional<int> exit_code;
};
ParsedOptions parse_options(int argc, char** argv);

}  // namespace kl
