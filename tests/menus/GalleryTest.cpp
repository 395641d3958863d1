// The gallery of the Extras list: its strip follows a finger and stops at the scroller's ends.
#include <gtest/gtest.h>

#include "game/GameComponents.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

TEST(Gallery, TheStripFollowsAFingerAndStopsAtItsEnds) {
  TestEngine t{KICKLINE_SOURCE_ROOT};
  register_game_components(t.engine->registry());
  ASSERT_TRUE(t.engine->scenes().load_catalogue("assets/build.json").is_ok());
  t.start("Gallery");
  t.run_frames(2);
  SceneObject* strip = t.find("Strip");
  ASSERT_NE(strip, nullptr);
  auto touch = [&](InputEvent::Kind kind, float x) {
    InputEvent e;
    e.kind = kind;
    e.touch_id = 1;
    e.position = Vec2(x, 400);
    t.engine->input().queue(e);
    t.run_frames(1);
  };
  touch(InputEvent::Kind::touch_began, 700);
  touch(InputEvent::Kind::touch_moved, 640);
  touch(InputEvent::Kind::touch_moved, 580);
  EXPECT_LT(strip->transform().position().x, 0.0f);  // dragged left with the finger
  // A long flick to the right carries it to the right-hand stop and no further.
  for (float x = 580; x < 1200; x += 120) touch(InputEvent::Kind::touch_moved, x);
  touch(InputEvent::Kind::touch_ended, 1200);
  t.run_frames(300);
  EXPECT_LE(strip->transform().position().x, 595.0f);
  EXPECT_GE(strip->transform().position().x, -780.0f);
}

}  // namespace
}  // namespace kl::test
