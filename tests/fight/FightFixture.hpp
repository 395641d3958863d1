#pragma once
// A real ladder scene, headless, handed over to the fight: both fighters and the match controller on.
#include <gtest/gtest.h>

#include "game/GameComponents.hpp"
#include "fight/AI_Bot.hpp"
#include "fight/PlayerRelativeControl.hpp"
#include "fight/PowerBar.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {

class FightFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_components(t.engine->registry());
    Status s = t.engine->scenes().load_catalogue("assets/build.json");
    ASSERT_TRUE(s.is_ok()) << s.message();
    t.start("Levela0");
    t.run_frames(2);
    ASSERT_NE(player().Anim, nullptr);
    ASSERT_NE(bot().Anim, nullptr);
  }
  PlayerRelativeControl& player() { return *t.find("Fighters/Player")->get_component<PlayerRelativeControl>(); }
  AI_Bot& bot() { return *t.find("Fighters/Opponent")->get_component<AI_Bot>(); }
  PowerBar& bar() { return *t.find("Match/Controller")->get_component<PowerBar>(); }
  Animator& panim() { return *player().Anim; }
  Animator& banim() { return *bot().Anim; }
  // The opponent stands still and its strikes find the player immune.
  void quiet_opponent() {
    bot().set_enabled(false);
    player().hTime = 1e6f;
  }
  void key(Key k, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::key_down : InputEvent::Kind::key_up;
    e.key = k;
    t.engine->input().queue(e);
  }
  // A scene object carrying `tag`, as a striking limb would.
  SceneObject& limb_tagged(const std::string& tag) {
    SceneObject& o = t.engine->scene()->create_object("TestLimb" + std::to_string(++limbs_));
    o.set_tag(tag);
    return o;
  }
  Contact touch(SceneObject& o) {
    Contact c;
    c.other_object = &o;
    return c;
  }
  int code(Animator& a) { return a.get_int("AnimNum"); }

  TestEngine t{KICKLINE_SOURCE_ROOT};
  int limbs_ = 0;
};

}  // namespace kl::test
