// The touch joystick benches: what presses and releases the three pads, the walks, the jump, and the
// 3D bench's flags that outlive their scene.
#include "platform/anim/LegacyAnimation.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/Body2D.hpp"
#include "showcase/Joystick2dTouch.hpp"
#include "showcase/Joystick2dTouchTest.hpp"
#include "showcase/MoveRoutines.hpp"
#include "showcase/ShowcaseFixture.hpp"

namespace kl::test {
namespace {

// Pad centres on a 1280 x 800 screen (170-pixel squares 40 and 230 from the left, 40 from the right).
const Vec2 kLeft(125, 675), kRight(315, 675), kJump(1155, 675), kNowhere(640, 300);

class TouchBenchTest : public ShowcaseTest {
 protected:
  void TearDown() override {
    // The 3D bench's flags belong to the process: leave them as a fresh run finds them.
    Joystick2dTouch::moveLeft = Joystick2dTouch::moveRight = Joystick2dTouch::doJump = false;
  }
  void finger(InputEvent::Kind kind, Vec2 at, int id, int frames = 1) {
    queue(kind, at, id);
    t.run_frames(frames);
  }
  struct State {
    bool left, right, jump;
  };
  State flags(bool three_d) {
    if (three_d) return {Joystick2dTouch::moveLeft, Joystick2dTouch::moveRight, Joystick2dTouch::doJump};
    auto* b = component<Joystick2dTouchTest>("Fighter");
    return {b->moveLeft, b->moveRight, b->doJump};
  }
  Vec3 position() { return t.find("Fighter")->transform().position(); }
};

TEST_F(TouchBenchTest, OnlyTheBeginningOfATouchPressesAndAnyTouchEndReleasesAllThree) {
  for (bool three_d : {false, true}) {
    SCOPED_TRACE(three_d ? "3D" : "2D");
    open(three_d ? "TouchBench3D" : "TouchBench2D");
    // Two fingers: the left pad held, another finger lands and lifts elsewhere.
    finger(InputEvent::Kind::touch_began, kLeft, 1, 10);
    EXPECT_TRUE(flags(three_d).left);
    EXPECT_GT(position().x, 0.5f);  // the left pad pushes towards +x
    finger(InputEvent::Kind::touch_began, kNowhere, 2, 2);
    EXPECT_TRUE(flags(three_d).left);
    const float x = position().x;
    finger(InputEvent::Kind::touch_ended, kNowhere, 2, 5);
    EXPECT_FALSE(flags(three_d).left);
    EXPECT_NEAR(position().x, x, 0.2f);  // stopped
    finger(InputEvent::Kind::touch_ended, kLeft, 1);
    // A finger that slides onto a pad presses nothing.
    finger(InputEvent::Kind::touch_began, kNowhere, 3);
    finger(InputEvent::Kind::touch_moved, kRight, 3, 5);
    EXPECT_FALSE(flags(three_d).right);
    finger(InputEvent::Kind::touch_ended, kRight, 3);
    // The right pad pushes towards -x.
    finger(InputEvent::Kind::touch_began, kRight, 4, 20);
    EXPECT_TRUE(flags(three_d).right);
    EXPECT_LT(position().x, x - 0.5f);
    finger(InputEvent::Kind::touch_ended, kRight, 4);
  }
}

TEST_F(TouchBenchTest, TheMouseSetsAFlagButThe2DBenchPlaysAWalkOnlyForAFinger) {
  open("TouchBench2D");
  std::size_t first = t.events.size();
  queue(InputEvent::Kind::mouse_move, kLeft);
  queue(InputEvent::Kind::mouse_down, kLeft);
  t.run_frames(5);
  EXPECT_TRUE(component<Joystick2dTouchTest>("Fighter")->moveLeft);
  EXPECT_EQ(clips(first).size(), 0u);
  EXPECT_EQ(logs(first), std::vector<std::string>{"Touching Left Control"});
  queue(InputEvent::Kind::mouse_up, kLeft);
  t.run_frames(1);
  EXPECT_FALSE(component<Joystick2dTouchTest>("Fighter")->moveLeft);
  first = t.events.size();
  finger(InputEvent::Kind::touch_began, kRight, 1);
  std::vector<ClipCall> got = clips(first);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].clip, "WalkForward1");
  EXPECT_FLOAT_EQ(got[0].fade, 0.7f);
}

TEST_F(TouchBenchTest, The3DBenchRestartsItsWalkEveryPhysicsStepAndSettlesOnItsIdleAfterwards) {
  open("TouchBench3D");
  const std::size_t first = t.events.size();
  finger(InputEvent::Kind::touch_began, kRight, 1, 30);  // half a second: 25 physics steps
  std::vector<ClipCall> walks = clips(first);
  EXPECT_GE(walks.size(), 20u);
  for (const ClipCall& c : walks) EXPECT_EQ(c.clip, "WalkForward1");
  finger(InputEvent::Kind::touch_ended, kRight, 1, 60);
  std::vector<ClipCall> after = clips(first);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.back().clip, "Idle2");
  EXPECT_FLOAT_EQ(after.back().fade, 0.5f);
  EXPECT_TRUE(MoveRoutines::legacy_of(t.find("Fighter/Model"))->is_playing("Idle2"));
}

TEST_F(TouchBenchTest, AJumpRisesAboutThreeUnitsButWhileWalkingItLiftsTheBodyStepAfterStep) {
  for (bool three_d : {false, true}) {
    SCOPED_TRACE(three_d ? "3D" : "2D");
    open(three_d ? "TouchBench3D" : "TouchBench2D");
    t.run_frames(10);
    const float ground = position().y;
    finger(InputEvent::Kind::touch_began, kJump, 1);
    float peak = ground;
    for (int i = 0; i < 150; ++i) {
      t.run_frames(1);
      peak = std::max(peak, position().y);
    }
    EXPECT_FALSE(flags(three_d).jump);  // cleared once it rose fast enough
    EXPECT_GT(peak - ground, 2.0f);
    EXPECT_LT(peak - ground, 4.5f);
    EXPECT_NEAR(position().y, ground, 0.1f);  // back on the floor
    finger(InputEvent::Kind::touch_ended, kJump, 1);
    // Walking sets the vertical velocity to 0 before each step's force: held together, the body
    // climbs for as long as the fingers stay.
    finger(InputEvent::Kind::touch_began, kLeft, 1);
    finger(InputEvent::Kind::touch_began, kJump, 2, 20);
    const float high = position().y;
    t.run_frames(20);
    EXPECT_GT(position().y, high + 1.0f);
    EXPECT_GT(high, ground + 1.0f);
    finger(InputEvent::Kind::touch_ended, kJump, 2, 240);
    EXPECT_NEAR(position().y, ground, 0.1f);
    finger(InputEvent::Kind::touch_ended, kLeft, 1);
  }
}

TEST_F(TouchBenchTest, The3DBenchFlagsOutliveTheirScene) {
  open("TouchBench3D");
  finger(InputEvent::Kind::touch_began, kLeft, 1, 5);
  open("TouchBench3D");  // left while the finger is down
  EXPECT_TRUE(Joystick2dTouch::moveLeft);
  t.run_frames(20);
  EXPECT_GT(position().x, 1.0f);
  // The 2D bench keeps its own.
  open("TouchBench2D");
  EXPECT_FALSE(component<Joystick2dTouchTest>("Fighter")->moveLeft);
}

}  // namespace
}  // namespace kl::test
