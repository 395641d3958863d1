// Where a fight sits on the screen, read from the real ladder scenes: the camera's settings, the
// fight walls, the fighters' capsules, the HUD's power blocks and the touch buttons. A standing
// fighter anywhere between the walls keeps its head under the power blocks and its feet on screen
// and off every button, on a 16:10, a 16:9 and a 20:9 phone; so does one knocked out, lying full
// length on the floor away from the other (against a wall its head reaches past the feet's columns).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fight/PowerBar.hpp"
#include "fight/SmoothFollow.hpp"
#include "game/GameComponents.hpp"
#include "platform/input/TouchButton.hpp"
#include "platform/physics.hpp"
#include "platform/render/Camera.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

struct Screen {
  int width, height;
};

bool inside(Vec4 r, Vec2 p) { return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w; }

TEST(Framing, AFighterStandingOrKnockedOutAnywhereBetweenTheWallsKeepsClearOfBarsAndButtons) {
  const Screen screens[] = {{1280, 800}, {1920, 1080}, {2400, 1080}};
  // One fight per stage (a ladder's four fights cycle through the arenas).
  for (const char* scene : {"Levela0", "Levela1", "Levela2", "Levela3", "Levelb3"}) {
    TestEngine t{KICKLINE_SOURCE_ROOT};
    register_game_components(t.engine->registry());
    ASSERT_TRUE(t.engine->scenes().load_catalogue("assets/build.json").is_ok());
    t.start(scene);
    SceneObject* cam_obj = t.find("Match/Camera");
    ASSERT_TRUE(cam_obj) << scene;
    Camera* cam = cam_obj->get_component<Camera>();
    SmoothFollow* follow = cam_obj->get_component<SmoothFollow>();
    PowerBar* bar = t.find("Match/Controller")->get_component<PowerBar>();
    ASSERT_TRUE(cam && follow && bar && bar->p1_progressBarEmpty) << scene;
    const float bar_bottom_units = static_cast<float>(bar->p1_progressBarEmpty->height());  // of 800

    // The fighters stand between the fight walls' inner faces, less their capsule's radius.
    float inner_left = 0, inner_right = 0;
    for (const char* side : {"FightWalls/Left", "FightWalls/Right"}) {
      SceneObject* w = t.find(side);
      ASSERT_TRUE(w) << scene << ": " << side;
      const float half = w->get_component<BoxCollider>()->size.x * 0.5f;
      const float x = w->transform().position().x;
      (x < 0 ? inner_left : inner_right) = x < 0 ? x + half : x - half;
    }
    std::vector<SceneObject*> buttons;
    for (SceneObject* b : t.find("Controls")->children())
      if (b->get_component<TouchButton>()) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 8u) << scene;

    for (const char* who : {"Fighters/Player", "Fighters/Opponent"}) {
      const CapsuleMover* mover = t.find(who)->get_component<CapsuleMover>();
      const float tall = mover->height;
      // The player falls toward -x, away from the opponent, and the opponent toward +x.
      const float fall = std::string(who) == "Fighters/Player" ? -1.0f : 1.0f;
      for (float x = inner_left + mover->radius; x <= inner_right - mover->radius + 1e-3f; x += 0.25f) {
        // The follow settles with the camera height above the player's root on the floor, its x
        // heading ten units toward the opponent's side and held inside its bounds.
        for (float aim : {x + 10.0f, x - 10.0f}) {
          const float cx = std::clamp(aim, follow->Max_Left, follow->Max_Right);
          cam_obj->transform().set_position(Vec3(cx, follow->height, static_cast<float>(follow->Camposition)));
          for (const Screen& s : screens) {
            const Vec2 size(static_cast<float>(s.width), static_cast<float>(s.height));
            const Vec3 head = cam->world_to_screen_point(Vec3(x, tall, 0), size);
            const Vec3 feet = cam->world_to_screen_point(Vec3(x, 0, 0), size);
            const std::string where = std::string(scene) + " " + who + " at x " + std::to_string(x) + ", " +
                                      std::to_string(s.width) + "x" + std::to_string(s.height);
            EXPECT_GE(head.y, bar_bottom_units * size.y / 800.0f) << where << ": head behind the power bars";
            EXPECT_GE(head.x, 0.0f) << where;
            EXPECT_LE(head.x, size.x) << where;
            EXPECT_LT(feet.y, size.y) << where << ": feet under the screen's edge";
            for (SceneObject* b : buttons) {
              const Vec4 r = b->get_component<TouchButton>()->screen_rect(s.width, s.height);
              EXPECT_FALSE(inside(r, Vec2(feet))) << where << ": feet over " << b->name();
              EXPECT_FALSE(inside(r, Vec2(head))) << where << ": head over " << b->name();
              for (float along = 0.0f; along <= tall; along += 0.25f) {
                const Vec3 lying = cam->world_to_screen_point(Vec3(x + fall * along, 0.3f, 0), size);
                EXPECT_FALSE(inside(r, Vec2(lying))) << where << ": knocked out, " << along << " from the feet over "
                                                     << b->name();
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kl::test
