// The showcase scenes through the game binary, headless: taps, touches, keys and drags from input
// scripts, read back from the trace, the GUI dump and the state dump.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/GameRun.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

using nlohmann::json;

json read_json(const std::string& path) {
  // A missing or malformed file makes the parse throw, which GoogleTest reports as a failure of
  // the running test.
  std::ifstream f(path);
  return json::parse(f);
}

// The object path of the component that drew a GUI element ("" if none did).
std::string drawer(const json& e) { return e.contains("component") ? e["component"]["path"].get<std::string>() : ""; }

// The first GUI element of a kind whose text (or drawing object) is the one given.
json element(const json& dump, const std::string& kind, const std::string& text) {
  // Pictures are looked up by the path of the object that drew them, buttons by their label. The
  // first match in the order of the dump wins.
  for (const json& e : dump["elements"])
    if (e["kind"] == kind && (e.value("text", "") == text || drawer(e) == text)) return e;
  ADD_FAILURE() << "no " << kind << " '" << text << "' in the GUI dump";
  return json::object();
}

std::string centre(const json& e) {
  // The rectangle is x, y, width, height. For 100, 40, 200, 30 the result is "200.000000
  // 55.000000", the two numbers that a click or touch line of an input script takes.
  const json& r = e["rect"];
  return std::to_string(r[0].get<double>() + r[2].get<double>() / 2) + " " +
         std::to_string(r[1].get<double>() + r[3].get<double>() / 2);
}

const json* component_of(const json& state, const std::string& path, const std::string& type) {
  // The result points into `state`, so the caller has to keep that document alive and unchanged
  // while using it. Without a match the failure is recorded and null returned, which is why
  // callers check the pointer before reading it.
  for (const json& o : state["objects"])
    if (o["path"] == path)
      for (const json& c : o["components"])
        if (c["type"] == type) return &c;
  ADD_FAILURE() << "no " << type << " on " << path;
  return nullptr;
}

class ShowcaseRun : public ::testing::Test {
 protected:
  // Runs the game once with files in the test's own directory. The preferences path is always the
  // same, so a test can write that file beforehand to choose the starting state. The trace path is
  // fixed too: read the trace before starting another run.
  GameRun run(const std::string& args, const std::string& script = "") {
    dir.write("input.txt", script.empty() ? "# nothing\n" : script);
    return run_headless(args + " --prefs " + dir.path() + "/prefs.json --input " + dir.path() + "/input.txt --trace " +
                        dir.path() + "/trace.jsonl");
  }
  // A separate short run that only finds out where things are drawn; it passes no input script and
  // no trace path. Tests take positions from it and feed them to a second run. The exit code is
  // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
  json gui_dump(const std::string& scene) {
    GameRun r = run_headless("--scene " + scene + " --frames 2 --gui-dump " + dir.path() + "/gui.json");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    return read_json(dir.path() + "/gui.json");
  }
  std::vector<json> trace() { return read_json_lines(dir.path() + "/trace.jsonl"); }
  TempDir dir;
};

TEST_F(ShowcaseRun, ABrowserTapPlaysItsExchangeAtTheRightTimes) {
  // The button's position comes from the dump, so the test does not depend on where the list
  // places it.
  const json pass = gui_dump("MoveBrowser");
  const json punch = element(pass, "button", "Punch1 / GetHit1");
  GameRun r = run("--scene MoveBrowser --seconds 3", "1.0 click " + centre(punch) + "\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::vector<std::tuple<std::string, std::string, double>> got;
  // Negative until the click is seen. Clips played before it are skipped, and later ones are timed
  // relative to it.
  double tapped = -1;
  for (const json& e : trace()) {
    if (e["event"] == "gui-click") tapped = e["time"];
    if (e["event"] == "clip" && tapped >= 0) got.emplace_back(e["object"], e["clip"], e["time"].get<double>() - tapped);
  }
  ASSERT_GE(tapped, 1.0);
  // Punch1 lasts 0.4 s and GetHit1 0.45 s; the defender starts half a second after the tap.
  const std::vector<std::tuple<std::string, std::string, double>> expected = {
      {"Attacker", "Punch1", 1 / 60.0}, {"Attacker", "Idle1", 0.4 + 1 / 60.0}, {"Defender", "GetHit1", 0.5},
      {"Defender", "Idle2", 0.95}};
  // Worked times: a wait of 0 still takes one frame, so the punch comes at 1/60 s and its idle 0.4
  // s later. The defender reacts at 0.5 s and returns to its idle at 0.5 + 0.45 = 0.95 s. Each may
  // be off by a frame and a half.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(std::get<0>(got[i]), std::get<0>(expected[i])) << i;
    EXPECT_EQ(std::get<1>(got[i]), std::get<1>(expected[i])) << i;
    EXPECT_NEAR(std::get<2>(got[i]), std::get<2>(expected[i]), 1.5 / 60) << i << " " << std::get<1>(got[i]);
  }
}

TEST_F(ShowcaseRun, ABrowserWithFewerLabelsDrawsOnlyThoseButtons) {
  // The label list is replaced from the command line. Only buttons drawn by the Browser object are
  // counted, so buttons that other objects draw do not disturb the result.
  GameRun r = run_headless("--scene MoveBrowserScript --frames 2 --gui-dump " + dir.path() +
                           "/gui.json --set 'Browser#ScrollViewButtonsScript.buttons=[\"one\", \"two\"]'");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  int buttons = 0;
  const json pass = read_json(dir.path() + "/gui.json");
  for (const json& e : pass["elements"])
    if (e["kind"] == "button" && drawer(e) == "Browser") ++buttons;
  EXPECT_EQ(buttons, 2);
}

TEST_F(ShowcaseRun, PadTapsLogTheSwitchAndTurnTheBodysCollisionsOff) {
  const std::string state = dir.path() + "/state.json";
  // Punch first (collisions stay on), then the submission.
  GameRun r = run("--scene PadBench --seconds 3 --dump-state " + state, "0.5 click 972 560\n1.5 click 1100 480\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // The bench logs its state in every frame, so equal neighbours are merged: On, On, Off, Off
  // becomes On, Off. What remains is one entry per change, and a switch back on would show up as a
  // third.
  std::vector<std::string> switches;
  double submission = -1;
  for (const json& e : trace()) {
    if (e["event"] == "log" && e["text"].get<std::string>().find("Hogia") != std::string::npos) {
      if (switches.empty() || switches.back() != e["text"]) switches.push_back(e["text"]);
    }
    if (e["event"] == "clip" && e["clip"] == "Submission1") submission = e["time"];
  }
  EXPECT_EQ(switches, (std::vector<std::string>{"Collider On Hogia", "Collider Off Hogia"}));
  // The submission starts with its tap at 1.5 s; 0.05 s allows three frames.
  EXPECT_NEAR(submission, 1.5, 0.05);
  const json doc = read_json(state);
  // The state is dumped when the run ends at 3 s, so this also shows that collisions are still off
  // 1.5 s after the tap.
  const json* body = component_of(doc, "Attacker", "Rigidbody");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ((*body)["fields"]["detect_collisions"], false);
}

TEST_F(ShowcaseRun, TouchesOnABenchsPicturesMoveItsBody) {
  for (const char* scene : {"TouchBench2D", "TouchBench3D"}) {
    SCOPED_TRACE(scene);
    // The picture has no label to search for, so it is found through the object that draws it.
    const json pass = gui_dump(scene);
    const json left = element(pass, "screen-picture", "guiLeft");
    EXPECT_EQ(left["picture"], "assets/textures/hud/controls/left.png");
    const std::string state = dir.path() + "/state.json";
    // The finger stays down from 0.5 s to 1.5 s, and the run continues for half a second more, so
    // a body that kept moving after the release would end up too far.
    GameRun r = run(std::string("--scene ") + scene + " --seconds 2 --dump-state " + state,
                    "0.5 touch began 1 " + centre(left) + "\n1.5 touch ended 1 " + centre(left) + "\n");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const json doc = read_json(state);
    for (const json& o : doc["objects"]) {
      if (o["path"] != "Fighter") continue;
      // This compares an absolute position, so it relies on the body starting at about x 0. The
      // tolerance of 0.3 units is 0.06 s of movement, under four frames.
      EXPECT_NEAR(o["position"][0].get<double>(), 5.0, 0.3);  // 5 units a second for 1 s
    }
  }
}

TEST_F(ShowcaseRun, KeysAndASliderDragSetTheDemoFightersParameters) {
  const std::string state = dir.path() + "/state.json";
  // The punch key is released long before the end, so its parameter must be false again in the
  // dump. The slider is pressed at 300, which alone would give 1, so a final 2 proves that the
  // drag was followed. D is never released, which leaves the axis a full second to rise.
  GameRun r = run("--scene DemoFighter --seconds 2.5 --dump-state " + state,
                  "0.5 key down U\n0.6 key up U\n"
                  "1.0 mouse move 300 565\n1.0 mouse down 300 565\n1.1 mouse move 330 565\n1.2 mouse up 330 565\n"
                  "1.5 key down D\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  bool punched = false;
  for (const json& e : trace())
    if (e["event"] == "anim_state" && e["state"].get<std::string>().find("Punch1") != std::string::npos) punched = true;
  EXPECT_TRUE(punched);
  const json doc = read_json(state);
  const json* anim = component_of(doc, "DemoFighter", "Animator");
  ASSERT_NE(anim, nullptr);
  const json& p = (*anim)["live"]["parameters"];
  EXPECT_EQ(p["RandomPunch"], 2.0);  // dragged to the middle of 0..3: 1.5, written as 2
  // The slider next to the dragged one must not have changed.
  EXPECT_EQ(p["RandomKick"], 0.0);
  EXPECT_GT(p["Direction"].get<double>(), 0.9);
  EXPECT_EQ(p["Punching"], false);
}

TEST_F(ShowcaseRun, TheDisplayCaseShowsThePictureAndTheCellOfItsTime) {
  const std::string state = dir.path() + "/state.json";
  // The last of 76 frames starts at 1.25 s: picture 12 of the coin's 8 is 4, cell 12 of the strip's 27.
  GameRun r = run("--scene DisplayCase --frames 76 --dump-state " + state);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const json doc = read_json(state);
  const json* coin = component_of(doc, "PictureSequence", "MeshRenderer");
  const json* strip = component_of(doc, "SpriteStrip", "MeshRenderer");
  const json* screen = component_of(doc, "CameraScreen", "cameraCapture");
  // A lookup that found nothing gives null, so all three are checked before any is read.
  ASSERT_TRUE(coin && strip && screen);
  // The time 1.25 s lies in the middle of the interval from 1.2 to 1.3 s, so a small rounding
  // error in the clock cannot move either animation to a neighbouring picture or cell.
  EXPECT_EQ((*coin)["fields"]["texture"], "assets/textures/hud/fx/coin_spin_4.png");
  EXPECT_NEAR((*strip)["fields"]["texture_offset"][0].get<double>(), 12.0 / 27, 1e-6);
  // The strip has a single row, so its vertical offset stays 0.
  EXPECT_EQ((*strip)["fields"]["texture_offset"][1], 0.0);
  EXPECT_NEAR((*strip)["fields"]["texture_scale"][0].get<double>(), 1.0 / 27, 1e-6);
  EXPECT_EQ((*screen)["fields"]["deviceName"], "");
}

// The Extras page that holds a card, from the store scene's file.
int page_of(const std::string& card) {
  // Walks Canvas, ExtrasPanel, Pages, then each page's cards. The result counts from 0, so it is
  // also the number of NextPage taps needed to get there from the first page; -1 means that no
  // page holds the card.
  std::ifstream f(std::string(KICKLINE_SOURCE_ROOT) + "/assets/scenes/MainDup.json");
  const json doc = json::parse(f);
  for (const json& o : doc["objects"])
    if (o["name"] == "Canvas")
      for (const json& panel : o["children"])
        if (panel["name"] == "ExtrasPanel")
          for (const json& pages : panel["children"])
            if (pages["name"] == "Pages")
              for (std::size_t p = 0; p < pages["children"].size(); ++p)
                for (const json& c : pages["children"][p]["children"])
                  if (c["name"] == card) return static_cast<int>(p);
  return -1;
}

TEST_F(ShowcaseRun, EveryShowcaseSceneIsReachedFromExtrasAndLeftByItsBackButtonOrTheBackKey) {
  // Written once, at the path that `run` passes to the game, and used by the runs of all the
  // scenes.
  dir.write("prefs.json", R"({"version": 1, "int": {"PolicyCheckDB": 1}, "float": {}, "string": {}})");
  const std::vector<std::string> scenes = {"MoveBrowser", "MoveBrowserScript", "PadBench", "ClipBench", "GearBench",
                                           "TouchBench2D", "TouchBench3D", "DemoFighter", "DisplayCase"};
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const std::string& scene = scenes[i];
    SCOPED_TRACE(scene);
    const int page = page_of(scene);
    // A scene without a card ends the whole test here, not just this round of the loop.
    ASSERT_GE(page, 0);
    std::string script = "0.5 tap ShowExtras\n";
    // Timing for a card on page 2: Extras opens at 0.5 s, NextPage is tapped at 0.8 and 1.1 s, the
    // card at 1.4 s. The scene is left at 2.9 s and the run ends at 3.9 s, which gives the store
    // scene a second to come back.
    double at = 0.8;
    for (int p = 0; p < page; ++p, at += 0.3) script += std::to_string(at) + " tap NextPage\n";
    script += std::to_string(at) + " tap " + scene + "\n";
    // Every other scene leaves by the back key instead of the button.
    script += i % 2 ? std::to_string(at + 1.5) + " key down Escape\n" + std::to_string(at + 1.6) + " key up Escape\n"
                    : std::to_string(at + 1.5) + " tap BackToExtras\n";
    GameRun r = run("--scene MainDup --seconds " + std::to_string(at + 2.5) + " --gui-dump " + dir.path() + "/gui.json",
                    script);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    std::vector<std::string> loaded;
    // Scene loads are gathered in order and compared exactly, so a missing, repeated or additional
    // load fails. Error events and unexpected warnings are reported with their full text, and the
    // loop goes on to show the rest.
    for (const json& e : trace()) {
      if (e["event"] == "scene") loaded.push_back(e["name"]);
      EXPECT_NE(e["event"], "error") << e.dump();
      // The display case's camera screen says once that there is no camera.
      if (e["event"] == "log" && e.contains("level") && e["text"].get<std::string>().rfind("camera:", 0) != 0)
        ADD_FAILURE() << e.dump();
    }
    EXPECT_EQ(loaded, (std::vector<std::string>{"MainDup", scene, "MainDup"}));
    // Back on the Extras list, not on the menu panel.
    const json pass = read_json(dir.path() + "/gui.json");
    bool on_extras = false;
    // The dump shows the end of the run. One element drawn from below the Extras pages is enough
    // to tell that this panel is the one on display.
    for (const json& e : pass["elements"]) on_extras |= drawer(e).rfind("Canvas/ExtrasPanel/Pages/", 0) == 0;
    EXPECT_TRUE(on_extras);
  }
}

}  // namespace
}  // namespace kl::test
