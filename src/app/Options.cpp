/*
 * Turns argv into a ParsedOptions in two stages. CLI11 first checks each value by itself and
 * writes most of them straight into the options; code after the parse then checks what needs more
 * than one option or a finer look. An unset exit_code tells the caller to go on with the run, 0
 * means that help or the version was printed, and 2 means that a complaint went to stderr.
 */
#include "app/Options.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace kl {

namespace {

// Splits at the first x and accepts the text only if both numbers use up their whole side. For
// "1280x800" the x is at 4, so a must be 4 and b must be 8 - 4 - 1 = 3; "1280x800px" gives b = 3
// against 5 and fails. On false, w and h may already have been overwritten.
bool parse_size(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    std::size_t a = 0, b = 0;
    w = std::stoi(text.substr(0, x), &a);
    h = std::stoi(text.substr(x + 1), &b);
    return a == x && b == text.size() - x - 1 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
  } catch (...) {
    // std::stoi throws on a side without digits, such as "x800", and on a number too large for
    // int; both count as a bad size.
    return false;
  }
}

// A billion seconds, some 31 years of play: far past any run, and its frame count fits 64 bits.
constexpr double kMaxSeconds = 1e9;

}  // namespace

ParsedOptions parse_options(int argc, char** argv) {
  ParsedOptions out;
  Options& o = out.options;
  CLI::App app{"Kickline: one-on-one kick-boxing for touch screens."};
  app.set_version_flag("--version", std::string("kickline ") + KICKLINE_VERSION);
  // These locals stand in for options that cannot be bound directly: the size is still text, and
  // the optional fields must stay unset unless the user gave the option.
  std::string size = "1280x800";
  double seconds = 0;
  std::int64_t frames = 0;
  app.add_flag("--headless", o.headless, "Run without a window or audio device, at a fixed frame time");
  app.add_option("--scene", o.scene, "Start scene: a name or a build index (default: build index 0)");
  auto* sec = app.add_option("--seconds", seconds, "Stop after this many unscaled seconds (headless)")->check(CLI::NonNegativeNumber);
  auto* frm = app.add_option("--frames", frames, "Stop after this many frames (headless: steps; window: frames shown)")->check(CLI::NonNegativeNumber);
  // One exclusion covers both orders on the command line, and later checks rely on seconds and
  // frames never both being set.
  sec->excludes(frm);
  app.add_option("--fps", o.fps, "Frames per second of the fixed frame time (headless; default 60)")->check(CLI::Range(1, 1000));
  app.add_option("--size", size, "Screen size that GUI layout sees, WxH (default 1280x800)");
  app.add_option("--prefs", o.prefs, "Preference store file (default: $XDG_DATA_HOME/kickline/prefs.json)");
  app.add_option("--seed", o.seed, "Seed of the random draw (default 1)");
  app.add_option("--set", o.sets, "Override a field at every load: 'OBJECT_PATH#Component.field=VALUE' (repeatable)");
  app.add_option("--input", o.input, "Timed input script");
  app.add_flag("--autoplay", o.autoplay, "A seeded bot plays the player's side through the on-screen buttons and keys");
  app.add_option("--matches", o.matches, "End after this many decided matches (with --autoplay: and print a summary)")->check(CLI::NonNegativeNumber);
  app.add_option("--trace", o.trace, "Write the trace (JSON lines) to this file");
  app.add_option("--dump-state", o.dump_state, "Write every object and field as JSON at exit");
  app.add_option("--dump-state-every", o.dump_state_every, "Write the state after every frame, one JSON line each");
  app.add_option("--gui-dump", o.gui_dump, "Write every GUI element drawn in the last frame as JSON at exit");
  app.add_option("--gui-dump-every", o.gui_dump_every, "Write the GUI elements of every frame, one JSON line each");
  app.add_option("--root", o.root, "Project root that holds assets/ (default: the source tree)");
  auto* shot = app.add_option("--screenshot", o.screenshot, "Write a PNG of the window at --screenshot-at, then quit (steps at 1/60 s)");
  app.add_option("--screenshot-at", o.screenshot_at, "Unscaled seconds of game time of the screenshot (default 0)")
      ->check(CLI::NonNegativeNumber)
      ->needs(shot);
  app.add_flag("--verbose", o.verbose, "Also print the game's debug lines (the trace always has them) and the sound libraries' own");
  app.add_flag("--debug-overlay", o.debug_overlay, "Show debug lines in the window from the start (F3 toggles them)");
  // Kept apart from o.multisample so that leaving the option out stays distinct from an explicit
  // 0; the window runner picks by renderer only when it is unset.
  int multisample = 0;
  auto* msaa = app.add_option("--multisample", multisample,
                              "Samples per pixel that smooth edges in a window (0: off; default 4, 0 on a software renderer outside screenshots)")
                   ->check(CLI::Range(0, 16));
  try {
    // CLI11 reports help and version by throwing types derived from ParseError, so their handlers
    // must stand before the general one, or both requests would end with exit code 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", app.help().c_str());
    out.exit_code = 0;
    return out;
  } catch (const CLI::CallForVersion&) {
    std::printf("kickline %s\n", KICKLINE_VERSION);
    out.exit_code = 0;
    return out;
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    // Only the first line of the parser's message is kept, so a bad argument prints a single line.
    auto nl = what.find('\n');
    if (nl != std::string::npos) what = what.substr(0, nl);
    std::fprintf(stderr, "kickline: %s (see --help)\n", what.c_str());
    out.exit_code = 2;
    return out;
  }
  if (!parse_size(size, o.width, o.height)) {
    std::fprintf(stderr, "kickline: --size: expected WxH such as 1280x800, got '%s'\n", size.c_str());
    out.exit_code = 2;
    return out;
  }
  // NaN passes every comparison and a huge count of seconds overflows the frame count: both would run forever.
  if (*sec && !(seconds >= 0.0 && seconds <= kMaxSeconds)) {
    // With the highest --fps, 1000, the largest accepted value comes to 1e12 steps.
    std::fprintf(stderr, "kickline: --seconds: expected a number from 0 to %.0f, got '%s'\n", kMaxSeconds,
                 sec->as<std::string>().c_str());
    out.exit_code = 2;
    return out;
  }
  // Only an all-digit scene counts as a build index. Nine digits reach at most 999999999, which
  // fits a 32-bit int; a name with any other character passes at any length.
  if (!o.scene.empty() && o.scene.find_first_not_of("0123456789") == std::string::npos && o.scene.size() > 9) {
    std::fprintf(stderr, "kickline: --scene: build index %s is out of range\n", o.scene.c_str());
    out.exit_code = 2;
    return out;
  }
  // Tests whether the option was given, not its value, so --multisample 0 is refused with
  // --headless too.
  if (*msaa) {
    if (o.headless) {
      std::fprintf(stderr, "kickline: --multisample needs a window: leave out --headless\n");
      out.exit_code = 2;
      return out;
    }
    o.multisample = multisample;
  }
  // An explicit zero is still stored as a set value: --frames 0 makes the window loop end before
  // it shows a frame.
  if (*sec) o.seconds = seconds;
  if (*frm) o.frames = frames;
  if (!o.screenshot.empty() && o.headless) {
    std::fprintf(stderr, "kickline: --screenshot needs a window: leave out --headless\n");
    out.exit_code = 2;
    return out;
  }
  // Looks at presence, so --seconds 0 without --headless is refused as well. Falling through is
  // harmless, since the next check needs --frames, which cannot accompany --seconds.
  if (o.seconds && !o.headless) {
    std::fprintf(stderr, "kickline: --seconds needs --headless (a window run can stop after --frames)\n");
    out.exit_code = 2;
  }
  if (o.frames && !o.screenshot.empty()) {
    std::fprintf(stderr, "kickline: --frames and --screenshot cannot be combined: a screenshot run stops at its shot\n");
    out.exit_code = 2;
  }
  return out;
}

}  // namespace kl
