#pragma once
// A player for soak runs, balance figures and an attract mode: it watches the fight and the match
// screens and presses what a person would, through the input layer only (keys, fingers on the
// on-screen buttons, clicks on the screens' buttons). In the menus it agrees to the privacy policy,
// presses Play and Select; after a won match it presses Next, after a lost one Restart, and at the end
// of a ladder the end button, back to the store for the next ladder. Seeded: the same seed, the same run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.hpp"
#include "platform/gui/Rect.hpp"
#include "platform/input/InputEvent.hpp"

namespace kl {

class Engine;
class PlayerRelativeControl;

class AutoplayBot {
 public:
  // `max_matches` ends the run after that many decided matches (0: never).
  AutoplayBot(std::uint64_t seed, int max_matches) : random_(seed), max_matches_(max_matches) {}

  // Queues this frame's presses into the engine's input, before the engine steps.
  void before_step(Engine& engine);

  int matches() const { return won_ + lost_; }
  int won() const { return won_; }
  int lost() const { return lost_; }
  // "autoplay: matches N, won W, lost L"
  std::string summary() const;

 private:
  struct HeldKey {
    Key key;
    int frames_left;
  };
  void fight(Engine& engine, PlayerRelativeControl& player);
  bool press_screen_button(Engine& engine);
  bool press_menu_button(Engine& engine);
  void click(Engine& engine, const Rect& r);
  void hold(Engine& engine, Key key, int frames);
  void tap_buttons(Engine& engine, const std::vector<std::string>& names);
  void release_due(Engine& engine);
  void queue(Engine& engine, InputEvent e);

  Random random_;
  int max_matches_ = 0;
  int won_ = 0, lost_ = 0;
  std::vector<HeldKey> held_;
  std::vector<int> fingers_down_;  // touch ids to lift next frame
  bool mouse_down_ = false;
  Vec2 mouse_at_{0.0f};
  int cooldown_ = 0;        // frames until the next fight decision
  int screen_wait_ = 0;     // frames to look at a result screen before pressing
  int menu_wait_ = 0;       // the same for a menu screen
  bool counted_ = false;    // the result screen on show is counted
  // Set by the trace when a scene loads: the GUI record then still shows the old scene.
  std::shared_ptr<bool> scene_changed_ = std::make_shared<bool>(true);
  bool listening_ = false;
  int next_finger_ = 100;
};

}  // namespace kl
