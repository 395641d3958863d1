#pragma once
// The game's own menu scenes, headless, with every ladder scene replaced by a stub (the menus only
// need the loads to happen), and helpers to press what a player presses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameComponents.hpp"
#include "platform/core/JsonFile.hpp"
#include "platform/core/SceneCatalogue.hpp"
#include "platform/gui.hpp"
#include "platform/input.hpp"
#include "platform/wiring.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {

class MenuScenes {
 public:
  explicit MenuScenes(int width = 1280, int height = 800) : t(KICKLINE_SOURCE_ROOT, true, width, height) {
    register_game_components(t.engine->registry());
    std::ifstream f(std::string(KICKLINE_SOURCE_ROOT) + "/assets/build.json");
    std::stringstream text;
    text << f.rdbuf();
    auto doc = parse_json(text.str(), "assets/build.json");
    EXPECT_TRUE(doc.is_ok());
    Json cat = *doc;
    for (auto& s : cat["scenes"])
      if (s["name"].get<std::string>().rfind("Level", 0) == 0) s["file"] = "tests/fixtures/menus/stub_fight.json";
    auto c = SceneCatalogue::from_json(cat, "menu test catalogue");
    EXPECT_TRUE(c.is_ok()) << c.message();
    t.engine->scenes().set_catalogue(*c);
  }

  Engine& engine() { return *t.engine; }
  PreferenceStore& prefs() { return t.engine->prefs(); }
  std::string scene() const { return t.engine->scenes().current_name(); }
  void start(const std::string& name) { t.start(name); }
  void frames(int n = 1) { t.run_frames(n); }
  void seconds(double s) { t.run_frames(static_cast<int>(s * 60.0 + 0.5)); }
  SceneObject* find(const std::string& path) const { return t.find(path); }
  bool shown(const std::string& path) const {
    SceneObject* o = t.find(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->active_in_hierarchy();
  }
  template <class C>
  C& component(const std::string& path) {
    SceneObject* o = t.find(path);
    EXPECT_NE(o, nullptr) << path;
    C* c = o ? o->get_component<C>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }

  // A finger on the named panel button or touch control, lifted a frame later; then one more frame,
  // in which frame steps see what the click did (panel clicks come after the frame steps).
  void tap(const std::string& name) {
    InputEvent e;
    e.kind = InputEvent::Kind::tap;
    e.target = name;
    t.engine->input().queue(e);
    frames(3);
  }
  // A mouse click at a screen point (two frames run).
  void click(float x, float y) {
    InputEvent down;
    down.kind = InputEvent::Kind::mouse_down;
    down.position = Vec2(x, y);
    InputEvent up = down;
    up.kind = InputEvent::Kind::mouse_up;
    InputEvent move = down;
    move.kind = InputEvent::Kind::mouse_move;
    t.engine->input().queue(move);
    t.engine->input().queue(down);
    frames(1);
    t.engine->input().queue(up);
    frames(1);
  }
  // Clicks the middle of a rectangle given as fractions of the screen.
  void click_fraction(float x, float y, float w, float h) {
    const float W = static_cast<float>(t.engine->screen_width());
    const float H = static_cast<float>(t.engine->screen_height());
    click((x + w * 0.5f) * W, (y + h * 0.5f) * H);
  }
  // Queues a key going down and up; the release reaches the frame after the press.
  void queue_key(Key k) {
    InputEvent down;
    down.kind = InputEvent::Kind::key_down;
    down.key = k;
    InputEvent up = down;
    up.kind = InputEvent::Kind::key_up;
    t.engine->input().queue(down);
    t.engine->input().queue(up);
  }
  // A key pressed and released (two frames run: down, then up).
  void press_key(Key k) {
    queue_key(k);
    frames(2);
  }
  void touch(int id, InputEvent::Kind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.touch_id = id;
    e.position = Vec2(x, y);
    t.engine->input().queue(e);
  }

  // Pictures drawn in the last frame, in drawing order (asset paths without "assets/textures/"),
  // by every component or by the one on the object at path `from`.
  std::vector<std::string> pictures(const std::string& from = {}) {
    std::vector<std::string> out;
    auto dump = t.engine->system<GuiSystem>()->dump();
    for (auto& e : dump["elements"])
      if (e.contains("picture") && (from.empty() || e["component"]["path"] == from)) {
        std::string p = e["picture"].get<std::string>();
        const std::string prefix = "assets/textures/";
        if (p.rfind(prefix, 0) == 0) p = p.substr(prefix.size());
        out.push_back(p);
      }
    return out;
  }
  bool drew(const std::string& picture) {
    for (auto& p : pictures())
      if (p == picture) return true;
    return false;
  }
  // The screen rectangle [x, y, w, h] of the first element showing `picture` (empty if none).
  std::vector<float> rect_of(const std::string& picture) {
    auto dump = t.engine->system<GuiSystem>()->dump();
    for (auto& e : dump["elements"])
      if (e.contains("picture") && e["picture"] == "assets/textures/" + picture) return e["rect"].get<std::vector<float>>();
    return {};
  }
  std::vector<TraceEvent> events_of(const std::string& kind) const { return t.events_of(kind); }

  TestEngine t;
};

}  // namespace kl::test
