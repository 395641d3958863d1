// Dead ends and wrong results a new player ran into, played through the headless binary: every case
// is one or more runs on one store file (an input script each) and what their traces, GUI dumps and
// state dumps must then show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameRun.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

using nlohmann::json;

// What one run left behind.
struct Played {
  // Filled in by play. gui and state stay null when the run left no such file, so check the exit
  // code before indexing them.
  GameRun run;
  std::vector<json> trace;
  json gui;    // the last frame's elements
  json state;  // every object at exit
};

// One start of the binary. args holds only what differs between runs, because play adds the store,
// input and output paths.
struct Step {
  std::string args;   // scene, length, size, --set
  std::string input;  // the input script
};

// The steps run in order on one store file, so a later step starts from whatever the earlier ones
// saved.
struct Case {
  const char* what;
  std::string prefs;  // the store file before the first run ("" for none)
  std::vector<Step> steps;
  // Receives one Played per step, in the same order. Only run_cases calls it, so a test that calls
  // play itself passes nullptr and does its own checks.
  std::function<void(const std::vector<Played>&)> check;
};

// Differs from kFresh only in PolicyCheckDB, which the autoplay run at the end of this file writes
// on its way from an empty start.
constexpr const char* kAgreed = R"({"version": 1, "int": {"PolicyCheckDB": 1}, "float": {}, "string": {}})";
// A store that exists but holds no keys. That is not the same as an empty prefs string, for which
// play writes no file at all.
constexpr const char* kFresh = R"({"version": 1, "int": {}, "float": {}, "string": {}})";
constexpr const char* kSoundOn =
    R"({"version": 1, "int": {"PolicyCheckDB": 1}, "float": {}, "string": {"Sound Status": "True", "Music On": "True"}})";
// Every round of a fight starts with the opponent beaten.
constexpr const char* kWinEveryRound = " --set 'Match/Controller#PowerBar.P2_power=0.75'";

std::vector<Played> play(const Case& c) {
  TempDir dir;
  if (!c.prefs.empty()) dir.write("prefs.json", c.prefs);
  std::vector<Played> out;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const std::string n = std::to_string(i);
    dir.write("input" + n + ".txt", c.steps[i].input);
    Played p;
    p.run = run_headless(c.steps[i].args + " --prefs " + dir.path() + "/prefs.json --input " + dir.path() + "/input" + n +
                         ".txt --trace " + dir.path() + "/trace" + n + ".jsonl --gui-dump " + dir.path() + "/gui" + n +
                         ".json --dump-state " + dir.path() + "/state" + n + ".json");
    p.trace = read_json_lines(dir.path() + "/trace" + n + ".jsonl");
    std::ifstream gui(dir.path() + "/gui" + n + ".json"), state(dir.path() + "/state" + n + ".json");
    // A failed run may leave no dump. Skipping the parse lets the caller's exit code check report
    // the run's own output instead of a parse error from here.
    if (gui) p.gui = json::parse(gui);
    if (state) p.state = json::parse(state);
    out.push_back(std::move(p));
  }
  return out;
}

// A fatal assertion leaves only the function it stands in. One inside a check ends that check and
// the next case still runs, but the exit code assertion here ends the whole list.
void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Played> runs = play(c);
    // Every run is looked at before check is called, so the checks can rely on finished runs with
    // their dumps in place.
    for (const Played& p : runs) ASSERT_EQ(p.run.exit_code, 0) << p.run.output;
    c.check(runs);
  }
}

// Scene loads as "Name@seconds".
std::vector<std::string> scenes(const Played& p) {
  std::vector<std::string> out;
  for (const json& e : p.trace)
    if (e["event"] == "scene") {
      char at[32];
      std::snprintf(at, sizeof at, "@%.2f", e["time"].get<double>());
      out.push_back(e["name"].get<std::string>() + at);
    }
  return out;
}

// For cases where only the order of the loads matters. Repeated loads of one scene stay in the
// list, so a round's reload shows up as a second entry.
std::vector<std::string> scene_names(const Played& p) {
  std::vector<std::string> out;
  for (const json& e : p.trace)
    if (e["event"] == "scene") out.push_back(e["name"]);
  return out;
}

// Trace events of one kind whose `object` starts with `prefix`, between two times.
int count(const Played& p, const std::string& event, const std::string& prefix, double from = 0, double to = 1e9) {
  // Both ends of the time range are included, and the default range takes in the whole run.
  int n = 0;
  for (const json& e : p.trace) {
    if (e["event"] != event) continue;
    const double t = e["time"];
    if (t < from || t > to) continue;
    // rfind with position 0 can only match at the very start, so this is a starts-with test. An
    // event without an object counts as an empty string, which matches only an empty prefix.
    if (e.value("object", std::string()).rfind(prefix, 0) == 0) ++n;
  }
  return n;
}

// The fields of a component in the state dump (null when absent).
json fields(const Played& p, const std::string& path, const std::string& type) {
  // The first object with this path decides nothing by itself: the search goes on until a
  // component of the type is found, and gives null if there is none.
  for (const json& o : p.state["objects"])
    if (o["path"] == path)
      for (const json& c : o["components"])
        if (c["type"] == type) return c["fields"];
  return nullptr;
}

// Gives the whole dumped object rather than one component's fields, for values such as its
// position. Null when the path is not in the dump.
json object(const Played& p, const std::string& path) {
  for (const json& o : p.state["objects"])
    if (o["path"] == path) return o;
  return nullptr;
}

// Some element of the last frame was drawn by an object whose path starts with `prefix`.
bool drawn(const Played& p, const std::string& prefix) {
  // A panel's path also matches everything below it: "Canvas/MenuPanel" is found through
  // "Canvas/MenuPanel/PlayClick_Click". Only the last frame is in the dump, so the length of a run
  // decides what this sees.
  for (const json& e : p.gui["elements"])
    if (e["component"]["path"].get<std::string>().rfind(prefix, 0) == 0) return true;
  return false;
}

// Elements of the last frame whose picture's path holds `part`.
std::vector<json> with_picture(const Played& p, const std::string& part) {
  // Elements without a picture are treated as having an empty path and are left out for any
  // non-empty part.
  std::vector<json> out;
  for (const json& e : p.gui["elements"])
    if (e.value("picture", std::string()).find(part) != std::string::npos) out.push_back(e);
  return out;
}

// The whole text has to match. String values carry quotes and numbers do not, as in Sound
// Status="False" and Sound=0.
bool has_write(const Played& p, const std::string& write) {
  for (const std::string& w : store_writes(p.trace))
    if (w == write) return true;
  return false;
}

// No trace time is negative, so -1 can stand for an event that never came. Comparing with -1
// asserts its absence, and a greater-than check fails as well when the event is missing.
double first_time(const Played& p, const std::string& event) {
  for (const json& e : p.trace)
    if (e["event"] == event) return e["time"];
  return -1;
}

// --- the pause screen ---

TEST(PlayedThrough, ThePauseScreenHoldsWhatItCovers) {
  // The run starts in the ladder's last scene with every round won, so the script can reach the
  // end screen within seconds. Its 17 seconds leave room for the pause, the menu and the next
  // ladder's load.
  const std::string ladder_end = "--scene Levela3 --seconds 17" + std::string(kWinEveryRound);
  run_cases({
      {"end-of-ladder screen: under the pause its button takes no tap; after Resume it leads to a menu that runs",
       kAgreed,
       {{ladder_end,
         // Next at 7 s shows the end screen; a tap where its button is (between the pause buttons) while
         // paused; resume; the end button; then Play and Select in the menu.
         "7.0 click 397 500\n8.0 key down Escape\n8.05 key up Escape\n9.0 click 543 650\n10.0 key down Escape\n"
         "10.05 key up Escape\n11.0 click 543 650\n12.0 tap PlayClick_Click\n12.5 tap BikeSelectBtn\n"}},
       [](const std::vector<Played>& r) {
         // The second Levela3 is the reload after the first round. MainDup comes from the end
         // screen's button and Levela0 from Select, which shows that the menu's clock and buttons
         // work after the pause.
         const std::vector<std::string> loads = scene_names(r[0]);
         // Fatal on purpose, because the next check reads the third entry.
         ASSERT_EQ(loads, (std::vector<std::string>{"Levela3", "Levela3", "MainDup", "Levela0"}));
         // The click at 11.0 s falls in frame 660 and the scene loads one frame later, at 11.02.
         // Had the same click at 9.0 s gone through the pause, the load would have come two
         // seconds earlier.
         EXPECT_EQ(scenes(r[0])[2], "MainDup@11.02");  // the tap while paused did nothing
       }},
      {"the back key in the last frame of a round-end wait: the next round waits for Resume",
       kFresh,
       {{"--scene Levela0 --seconds 8" + std::string(kWinEveryRound),
         "2.9 key down Escape\n2.99 key up Escape\n4.0 key down Escape\n4.05 key up Escape\n"}},
       [](const std::vector<Played>& r) {
         // Left alone, the wait ends with a reload at 3.00 s, as the next case shows. Escape is
         // released at 2.99 s, just before that, so the reload has to move to 4.05 s, the moment
         // the second release resumes the game.
         EXPECT_EQ(scenes(r[0]), (std::vector<std::string>{"Levela0@0.00", "Levela0@4.05"}));
       }},
      {"the back key in the last frame of the next-fight wait: the next fight waits for Resume, then runs",
       kFresh,
       {{"--scene Levela0 --seconds 21" + std::string(kWinEveryRound),
         "8.0 click 397 500\n16.0 key down Escape\n16.01 key up Escape\n17.0 key down Escape\n17.05 key up Escape\n"}},
       [](const std::vector<Played>& r) {
         // Its first round is won at once, so a running clock shows as the reload three seconds on.
         EXPECT_EQ(scenes(r[0]),
                   (std::vector<std::string>{"Levela0@0.00", "Levela0@3.00", "Levela1@17.05", "Levela1@20.07"}));
       }},
      {"paused: no key and no finger on the fight buttons under the pause screen reaches the fighter",
       kSoundOn,
       {{"--scene Levela0 --seconds 2.5",
         // K held while paused; a finger on Resume, which lies over the Right button.
         "1.0 key down Escape\n1.05 key up Escape\n1.2 key down K\n1.9 key up K\n2.0 touch began 1 330 620\n"
         "2.05 touch ended 1 330 620\n"}},
       [](const std::vector<Played>& r) {
         // first_time gives -1 when nothing was clicked, so this also proves that the finger did
         // reach Resume.
         EXPECT_GT(first_time(r[0], "gui-click"), 2.0);  // Resume
         // The range begins at the release that pauses and runs to the end, past the resume at
         // about 2 s. It therefore covers both the K held during the pause and the finger that
         // might pass through Resume to the Right button.
         EXPECT_EQ(count(r[0], "move", "Fighters/Player", 1.05, 2.5), 0);
         // The store has sound switched on, so silence here cannot come from a muted game.
         EXPECT_EQ(count(r[0], "sound", "Fighters/Player", 1.05, 2.5), 0);
       }},
  });
}

// Over a fight and over the end-of-ladder screen (which scales the GUI matrix first) the pause
// screen is the same, in shares of the real screen.
TEST(PlayedThrough, ThePauseScreenIsLaidOutOnTheRealScreenOverEveryScreen) {
  // The first and last sizes have the same 16:10 shape at different scales, and the middle one is
  // 16:9, so both a change of scale and a change of shape are covered.
  for (const char* size : {"1280x800", "1920x1080", "2560x1600"}) {
    SCOPED_TRACE(size);
    int w = 0, h = 0;
    std::sscanf(size, "%dx%d", &w, &h);
    const std::string sz = std::string(" --size ") + size;
    // The win screen's Next sits at the same share of every screen.
    const std::string next = std::to_string(static_cast<int>(0.31 * w)) + " " + std::to_string(static_cast<int>(0.62 * h));
    // At 1280x800 the tap lands on 396 496, next to the 397 500 that the fixed-size cases use. The
    // first run pauses over a fight and the second over the end screen. No check is given, as play
    // does not call it and the comparison needs both runs here.
    auto r = play({"", kFresh,
                   {{"--scene Levela0 --seconds 1.5" + sz, "1.0 key down Escape\n1.05 key up Escape\n"},
                    {"--scene Levela3 --seconds 9" + sz + kWinEveryRound,
                     "7.0 click " + next + "\n8.0 key down Escape\n8.05 key up Escape\n"}},
                   nullptr});
    // play does not judge exit codes itself, so this has to come before the dumps are read.
    for (const Played& p : r) ASSERT_EQ(p.run.exit_code, 0) << p.run.output;
    const Played &over_fight = r[0], &over_end = r[1];
    // If the tap on Next missed, both runs would show the pause over a plain fight and every
    // comparison below would pass without testing anything.
    ASSERT_FALSE(with_picture(over_end, "end_ladder").empty()) << "the end-of-ladder screen is under the pause";
    for (const char* part : {"pause_bg", "pause_panel", "btn_resume", "btn_restart", "btn_menu"}) {
      auto a = with_picture(over_fight, part), b = with_picture(over_end, part);
      ASSERT_EQ(a.size(), 1u) << part;
      ASSERT_EQ(b.size(), 1u) << part;
      // The rectangles must be equal to the last digit. A pause screen drawn through the end
      // screen's scaled matrix would come out with other numbers.
      EXPECT_EQ(b[0]["rect"], a[0]["rect"]) << part;
      // The values are x, y, width and height, so the sums are the right and bottom edges. The
      // 0.01 allows for rounding at the screen's border.
      const auto rect = b[0]["rect"].get<std::vector<double>>();
      EXPECT_LE(rect[0] + rect[2], w + 0.01) << part;
      EXPECT_LE(rect[1] + rect[3], h + 0.01) << part;
    }
    // Being equal in both runs is not enough, since both could be wrong alike, so the background
    // is also held to the full screen.
    EXPECT_EQ(with_picture(over_end, "pause_bg")[0]["rect"], (std::vector<double>{0, 0, double(w), double(h)}));
  }
}

// --- ways back ---

TEST(PlayedThrough, EveryMenuScreenHasAWayBack) {
  // Six seconds go past the second Escape at 5.05 s, so the last frame shows where that key press
  // led.
  const std::string classic = "--scene MenuClassic --seconds 6";
  run_cases({
      {"classic menu: Escape during the VS wait, the wait runs out, Escape again: back at the hero selection",
       kAgreed,
       {{classic, "0.3 click 140 470\n0.8 click 768 218\n1.0 click 1100 650\n1.5 key down Escape\n1.55 key up Escape\n"
                  "5.0 key down Escape\n5.05 key up Escape\n"}},
       [](const std::vector<Played>& r) {
         // No fight was loaded, although the VS wait had time to run out between the two key
         // presses.
         EXPECT_EQ(scene_names(r[0]), (std::vector<std::string>{"MenuClassic"}));
         const json menu = fields(r[0], "Menu", "GUI_MainScript");
         // The component's fields and the drawn pictures are checked separately, since a flag can
         // be down while the screen still shows the old picture, or the other way round.
         EXPECT_EQ(menu["Vs_bool"], false);
         EXPECT_EQ(menu["Quit_bool"], false);
         EXPECT_EQ(menu["p1_img"], "assets/textures/screens/portrait_takio.png");  // the swap undone
         EXPECT_FALSE(with_picture(r[0], "hero_button_").empty());
         EXPECT_TRUE(with_picture(r[0], "vs_bg").empty());
       }},
      {"classic menu: No after the VS wait ran out, then Karia again: her VS screen and her ladder",
       kAgreed,
       {{"--scene MenuClassic --seconds 9",
         "0.3 click 140 470\n0.8 click 768 218\n1.0 click 1100 650\n1.5 key down Escape\n1.55 key up Escape\n"
         "4.5 click 812 656\n5.0 click 768 218\n5.5 click 1100 650\n"},
        {"--scene MenuClassic --seconds 6.5",
         "0.3 click 140 470\n0.8 click 768 218\n1.0 click 1100 650\n1.5 key down Escape\n1.55 key up Escape\n"
         "4.5 click 812 656\n5.0 click 768 218\n5.5 click 1100 650\n"}},
       [](const std::vector<Played>& r) {
         // Both steps play the same script. The first lasts 9 seconds, long enough for the ladder
         // to load, and the second stops at 6.5 s so that its last frame still falls in the second
         // VS wait.
         EXPECT_EQ(scene_names(r[0]), (std::vector<std::string>{"MenuClassic", "Levelb0"}));
         // During the second VS wait: Karia on the left, as on the first.
         std::vector<json> left;
         // Both fighters' portraits share the name part, so the left one is picked by its x
         // position of 60.
         for (const json& e : r[1].gui["elements"])
           if (e.value("picture", std::string()).find("portrait_") != std::string::npos && e["rect"][0] == 60) left.push_back(e);
         // Keeps left[0] below from reading an empty vector when no portrait was drawn there.
         ASSERT_FALSE(left.empty());
         EXPECT_EQ(left[0]["picture"], "assets/textures/screens/portrait_karia.png");
       }},
      {"classic menu: its back key still opens and closes the quit dialog; our button leads back to Extras",
       kAgreed,
       {{"--scene MenuClassic --seconds 2.5",
         "0.5 key down Escape\n0.55 key up Escape\n1.0 key down Escape\n1.05 key up Escape\n1.5 tap BackToExtras\n"}},
       [](const std::vector<Played>& r) {
         // Escape opened and closed the dialog inside the scene, so the only load is the one our
         // button asked for.
         EXPECT_EQ(scene_names(r[0]), (std::vector<std::string>{"MenuClassic", "MainDup"}));
         EXPECT_EQ(first_time(r[0], "quit"), -1);
         // MainDup can open on either panel, so one has to be present and the other absent.
         EXPECT_TRUE(drawn(r[0], "Canvas/ExtrasPanel"));
         EXPECT_FALSE(drawn(r[0], "Canvas/MenuPanel"));
       }},
      {"the back key: garage to menu panel, Extras to menu panel, and nothing on the menu panel",
       kAgreed,
       {{"--scene Main --seconds 2.5", "0.3 tap PlayClick_Click\n0.6 key down Escape\n0.65 key up Escape\n"
                                      "1.0 tap ShowExtras\n1.3 key down Escape\n1.35 key up Escape\n"
                                      "1.8 key down Escape\n1.85 key up Escape\n"}},
       [](const std::vector<Played>& r) {
         // The panels change inside one scene, so no load may appear, and the last Escape, pressed
         // on the menu panel itself, must not quit either.
         EXPECT_EQ(scene_names(r[0]), (std::vector<std::string>{"Main"}));
         EXPECT_EQ(first_time(r[0], "quit"), -1);
         // The Play button is looked for rather than just the panel, which shows that the menu is
         // back with its content.
         EXPECT_TRUE(drawn(r[0], "Canvas/MenuPanel/PlayClick_Click"));
         EXPECT_FALSE(drawn(r[0], "Canvas/CharacterSelectionPanel"));
         EXPECT_FALSE(drawn(r[0], "Canvas/ExtrasPanel"));
       }},
      {"the back key under the loading panel: the ladder still loads",
       kAgreed,
       {{"--scene Main --seconds 5", "0.3 tap PlayClick_Click\n0.6 tap BikeSelectBtn\n1.0 key down Escape\n1.05 key up Escape\n"}},
       [](const std::vector<Played>& r) {
         // Escape at 1.0 s arrives after Select has started the loading, and the load still has to
         // come.
         EXPECT_EQ(scene_names(r[0]), (std::vector<std::string>{"Main", "Levela0"}));
       }},
      {"Gallery: its back key and its Back button both land on the Extras list",
       kAgreed,
       {{"--scene Gallery --seconds 1", "0.5 key down Escape\n0.55 key up Escape\n"},
        {"--scene Gallery --seconds 1", "0.5 tap Back\n"}},
       [](const std::vector<Played>& r) {
         // The two ways out must end alike, so both runs go through the same checks.
         for (const Played& p : r) {
           EXPECT_EQ(scene_names(p), (std::vector<std::string>{"Gallery", "MainDup"}));
           EXPECT_TRUE(drawn(p, "Canvas/ExtrasPanel"));
           EXPECT_FALSE(drawn(p, "Canvas/MenuPanel"));
         }
       }},
      {"a menu load that no Extras scene asked for opens on the menu panel",
       kAgreed,
       // Back to Extras, then practice, whose way out loads "Main".
       {{"--scene Gallery --seconds 2", "0.5 tap Back\n1.0 tap Practice\n1.5 key down Escape\n1.55 key up Escape\n"},
        {"--scene Levela0 --seconds 1", "0.5 key down Escape\n0.55 key up Escape\n0.8 click 640 660\n"}},
       [](const std::vector<Played>& r) {
         // The request to open on Extras holds for one load only. It is used up by the first
         // MainDup, so the later load of Main from practice has to show the menu panel.
         EXPECT_EQ(scene_names(r[0]), (std::vector<std::string>{"Gallery", "MainDup", "Testing", "Main"}));
         EXPECT_TRUE(drawn(r[0], "Canvas/MenuPanel"));
         EXPECT_EQ(scene_names(r[1]), (std::vector<std::string>{"Levela0", "MainDup"}));  // the pause's Menu
         // This run never touched an Extras scene, so it shows the panel the menu opens on by
         // default.
         EXPECT_TRUE(drawn(r[1], "Canvas/MenuPanel"));
         EXPECT_FALSE(drawn(r[1], "Canvas/ExtrasPanel"));
       }},
  });
}

// --- settings and the store ---

TEST(PlayedThrough, SettingsAndTheStoreDoWhatTheyShow) {
  run_cases({
      {"Select after a finished ladder: the new ladder's opponent starts at 2.5 s between attacks",
       R"({"version": 1, "int": {"PolicyCheckDB": 1}, "float": {"AttackTime": 0.1}, "string": {}})",
       {{"--scene Main --seconds 4.5", "0.3 tap PlayClick_Click\n0.6 tap BikeSelectBtn\n"}},
       [](const std::vector<Played>& r) {
         EXPECT_EQ(scene_names(r[0]), (std::vector<std::string>{"Main", "Levela0"}));
         // Read from the opponent's component and not from the store, so it is the value the fight
         // really uses. Without a reset by Select, the saved 0.1 would show up here.
         EXPECT_EQ(fields(r[0], "Fighters/Opponent", "AI_Bot")["AttackTime"], 2.5);
       }},
      {"the store's sound switch turned off mutes the fights' punches, kicks and hurt sounds",
       kSoundOn,
       {{"--scene Main --seconds 1", "0.5 tap SondONBtn\n"},
        {"--scene Levela0 --seconds 4", "1.0 key down K\n3.0 key up K\n"}},
       [](const std::vector<Played>& r) {
         // The switch writes a text key and a number key. The second run starts from this store,
         // so its silence depends on what was saved here.
         EXPECT_TRUE(has_write(r[0], "Sound Status=\"False\""));
         EXPECT_TRUE(has_write(r[0], "Sound=0"));
         // Without a punch there would be no sound to mute, and the next check would prove
         // nothing.
         EXPECT_GT(count(r[1], "move", "Fighters/Player"), 0);  // it punched
         // The shorter prefix takes in the player and the opponent alike.
         EXPECT_EQ(count(r[1], "sound", "Fighters/"), 0);
       }},
      {"the switches write both keys each way: off then on",
       kSoundOn,
       {{"--scene Main --seconds 2", "0.3 tap SondONBtn\n0.6 tap SondOffBtn\n0.9 tap MUSICONBtn\n1.2 tap MUSICOffBtn\n"}},
       [](const std::vector<Played>& r) {
         // The full list is compared, so the order counts and extra writes fail. Four taps with
         // two writes each make eight, the text key before the number each time.
         EXPECT_EQ(store_writes(r[0].trace),
                   (std::vector<std::string>{"Sound Status=\"False\"", "Sound=0", "Sound Status=\"True\"", "Sound=1",
                                             "Music On=\"False\"", "Music=0", "Music On=\"True\"", "Music=1"}));
       }},
      {"a save with the text switches off and the number keys on: the store turns the numbers off, never on",
       R"({"version": 1, "int": {"PolicyCheckDB": 1, "Sound": 1, "Music": 0}, "float": {},
           "string": {"Sound Status": "False", "Music On": "True"}})",
       {{"--scene Main --seconds 0.5", ""}},
       [](const std::vector<Played>& r) { EXPECT_EQ(store_writes(r[0].trace), (std::vector<std::string>{"Sound=0"})); }},
      {"music off: no menu scene starts its music, not even for a frame",
       R"({"version": 1, "int": {"PolicyCheckDB": 1}, "float": {}, "string": {"Music On": "False"}})",
       {{"--scene Main --seconds 0.5", ""}, {"--scene MainDup --seconds 0.5", ""}},
       [](const std::vector<Played>& r) {
         // The trace is counted rather than the final state, so music that starts in the first
         // frame and is stopped at once is still caught.
         for (const Played& p : r) EXPECT_EQ(count(p, "sound", "BackgroundMusic"), 0);
       }},
      {"the classic menu reads its music switch its own way: \"True\" is off there, and off never starts",
       R"({"version": 1, "int": {"PolicyCheckDB": 1}, "float": {}, "string": {"Music On": "True"}})",
       {{"--scene MenuClassic --seconds 0.5", ""}},
       [](const std::vector<Played>& r) { EXPECT_EQ(count(r[0], "sound", "MusicOff"), 0); }},
      {"music on: the store's music starts once",
       kSoundOn,
       {{"--scene Main --seconds 0.5", ""}},
       [](const std::vector<Played>& r) { EXPECT_EQ(count(r[0], "sound", "BackgroundMusic"), 1); }},
  });
}

// --- what the controls and the tools say ---

struct TwoTaps {
  int card;  // the hint's index (the card says "MOVE card+1 / 13")
  const char* first;
  const char* second;
};

// The override puts the guide on a chosen card, and the two taps must move it on by exactly one.
// Card 7 with Right and then kick has to report index 8.
TEST(PlayedThrough, EveryTwoButtonCardIsDoneAsItsCardSays) {
  // "FORWARD, then KICK quickly": the second tap a tenth of a second after the first.
  for (const TwoTaps& t : {TwoTaps{7, "Right", "kick"}, TwoTaps{8, "Left", "kick"}, TwoTaps{9, "Up", "kick"},
                           TwoTaps{10, "Right", "punch"}, TwoTaps{11, "Down", "punch"}}) {
    SCOPED_TRACE(t.card);
    // The single quotes keep the # of the override inside one argument. Each card gets a run and a
    // store of its own, so no progress carries over from the card before.
    auto r = play({"", kAgreed,
                   {{"--scene Testing --seconds 1.5 --set 'Guide#GUIDE.index=" + std::to_string(t.card) + "'",
                     std::string("0.5 tap ") + t.first + "\n0.6 tap " + t.second + "\n"}},
                   nullptr});
    ASSERT_EQ(r[0].run.exit_code, 0) << r[0].run.output;
    // All tutorial events are collected, not just the last, so a pair of taps that finished two
    // cards or the same card twice would fail.
    std::vector<int> reached;
    for (const json& e : r[0].trace)
      if (e["event"] == "tutorial") reached.push_back(e["index"]);
    EXPECT_EQ(reached, std::vector<int>{t.card + 1});
  }
}

TEST(PlayedThrough, TheGalleryStripFollowsAMouseDragAndGlides) {
  // Both runs drag alike up to 0.4 s. The first lets go at 0.45 s and keeps running, while the
  // second ends at 0.44 s with the button still down, so the strip is seen once gliding and once
  // held.
  auto r = play({"", kAgreed,
                 {{"--scene Gallery --seconds 0.7",
                   "0.2 mouse down 800 400\n0.25 mouse move 760 400\n0.3 mouse move 720 400\n0.35 mouse move 680 400\n"
                   "0.4 mouse move 640 400\n0.45 mouse up 640 400\n"},
                  {"--scene Gallery --seconds 0.44",
                   "0.2 mouse down 800 400\n0.25 mouse move 760 400\n0.3 mouse move 720 400\n0.35 mouse move 680 400\n"
                   "0.4 mouse move 640 400\n"}},
                 nullptr});
  const double glided = object(r[0], "Strip")["position"][0], held = object(r[1], "Strip")["position"][0];
  // The pointer went from 800 to 640, and 640 - 800 = -160.
  EXPECT_DOUBLE_EQ(held, -160.0);  // followed the pointer, pixel for pixel
  // Positions shrink as the strip moves left, so gliding on means a smaller number than the held
  // one, here by more than 50.
  EXPECT_LT(glided, held - 50.0);  // and ran on after the flick
  // The other side of the range: the glide has to stop at -780 or before it.
  EXPECT_GE(glided, -780.0);
}

TEST(PlayedThrough, AutoplayFromAFreshStartGoesThroughTheMenus) {
  // Every round won: a ladder is four quick matches; the fifth is on the next ladder, from the store.
  auto r = play({"", "",
                 {{std::string("--autoplay --matches 5 --seconds 400") + kWinEveryRound, ""}},
                 nullptr});
  ASSERT_EQ(r[0].run.exit_code, 0) << r[0].run.output;
  // This summary is the run's own count. The scene list below checks the way it took to get there.
  EXPECT_NE(r[0].run.output.find("autoplay: matches 5, won 5, lost 0"), std::string::npos) << r[0].run.output;
  // Every round reloads its scene, so neighbouring repeats are folded into one. Only neighbours
  // are, which is why Levela0 can appear again after MainDup.
  std::vector<std::string> flow;
  for (const std::string& s : scene_names(r[0]))
    if (flow.empty() || flow.back() != s) flow.push_back(s);
  // No scene was named in the arguments, so the run begins at Startup. Four matches take it
  // through Levela0 to Levela3, and the fifth starts the next ladder after the menu.
  EXPECT_EQ(flow, (std::vector<std::string>{"Startup", "Main", "Levela0", "Levela1", "Levela2", "Levela3", "MainDup",
                                            "Levela0"}));
  // There was no store file at first, so this write can only come from autoplay getting through
  // the menus itself.
  EXPECT_TRUE(has_write(r[0], "PolicyCheckDB=1"));
}

TEST(PlayedThrough, DebugLinesStayInTheTraceUnlessVerbose) {
  // The ladder's last fight writes a debug line when Next shows the end screen.
  const std::string args = std::string("--scene Levela3 --seconds 7.5") + kWinEveryRound;
  // The two steps differ only in --verbose, so a difference in console output comes from that
  // option.
  auto r = play({"", kFresh, {{args, "7.0 click 397 500\n"}, {args + " --verbose", "7.0 click 397 500\n"}}, nullptr});
  // Log events that carry a level are left out, so only the plain debug lines are counted.
  int lines = 0;
  for (const json& e : r[0].trace)
    if (e["event"] == "log" && !e.contains("level")) ++lines;
  // Shows that the quiet run did produce debug lines; otherwise the empty console below would say
  // nothing.
  EXPECT_GT(lines, 0);
  EXPECT_EQ(r[0].run.output, "");
  // The same script with --verbose must bring the line's text to the console.
  EXPECT_NE(r[1].run.output.find("Yess teek hogia"), std::string::npos) << r[1].run.output;
}

TEST(PlayedThrough, AWindowWithoutASoundDeviceSaysSoOnceInItsOwnWords) {
  // command -v ends with a non-zero code when the tool is not installed. The test is then skipped,
  // since a window needs a display.
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
  TempDir dir;
  dir.write("prefs.json", kAgreed);
  // Without --headless the game opens a real window, here on a virtual X display. -a lets xvfb-run
  // pick a free display number, so it does not collide with another server, and ten frames are
  // enough for the sound start-up to have its say.
  GameRun r = run_command("xvfb-run -a -s \"-screen 0 1280x800x24\" " + std::string(KICKLINE_BINARY) + " --root " +
                          KICKLINE_SOURCE_ROOT + " --frames 10 --prefs " + dir.path() + "/prefs.json");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // Whether or not this machine has a sound device: the libraries' own lines never reach the console.
  EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
  // A separate check is needed because "AL lib", the prefix of OpenAL's messages, is not contained
  // in "ALSA lib".
  EXPECT_EQ(r.output.find("AL lib"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace kl::test
