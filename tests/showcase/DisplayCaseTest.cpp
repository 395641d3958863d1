// The display case: the picture sequence and the sprite strip sampled inside their intervals, the
// sheets they refuse, the drag-to-turn viewer and the camera's placeholder.
#include <cmath>

#include "platform/core/Transform.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/system/CameraFeed.hpp"
#include "showcase/AnimatedGif1.hpp"
#include "showcase/ShowcaseFixture.hpp"
#include "showcase/SpriteTexture1.hpp"
#include "showcase/cameraCapture.hpp"

namespace kl::test {
namespace {

// The index is the whole part of time times rate, wrapped by the count: 0.35 s at 10 a second
// gives 3, which in 3 pictures is 0 again; 12.45 s gives 124, which leaves 1. A rate of 0 stays on
// picture 0, while an empty sequence or a negative rate yields -1.
TEST(AnimatedGif1, EachPictureHoldsItsTenthOfASecondAndTheSequenceStartsOver) {
  struct Case {
    double time;
    int fps;
    std::size_t count;
    int index;
  };
  // Sampled inside each interval, never on its edges.
  for (Case c : {Case{0.05, 10, 3, 0}, Case{0.15, 10, 3, 1}, Case{0.25, 10, 3, 2}, Case{0.35, 10, 3, 0},
                 Case{12.45, 10, 3, 1}, Case{0.99, 0, 3, 0}, Case{0.05, 10, 0, -1}, Case{0.35, -10, 3, -1}})
    EXPECT_EQ(AnimatedGif1::index_at(c.time, c.fps, c.count), c.index) << c.time << " " << c.fps << " " << c.count;
}

// Cells run left to right, then down, at 10 a second. In the 3 x 2 sheet 0.45 s is cell 4: column
// 1 of row 1, so the offset is 1/3 across and 0 up. Row 0 sits at 0.5 because vertical offsets
// count from the bottom. At 0.65 s cell 6 wraps to cell 0.
TEST(SpriteTexture1, TheDefaultStripCyclesItsCellsIn27TenthsAndRowZeroIsTheTop) {
  struct Case {
    double time;
    int x, y;
    float offset_x, offset_y;
  };
  for (Case c : {Case{0.05, 27, 1, 0.0f, 0.0f}, Case{1.35, 27, 1, 13.0f / 27, 0.0f}, Case{2.65, 27, 1, 26.0f / 27, 0.0f},
                 Case{2.75, 27, 1, 0.0f, 0.0f}, Case{0.05, 3, 2, 0.0f, 0.5f}, Case{0.45, 3, 2, 1.0f / 3, 0.0f},
                 Case{0.55, 3, 2, 2.0f / 3, 0.0f}, Case{0.65, 3, 2, 0.0f, 0.5f}}) {
    SpriteTexture1::Window w;
    ASSERT_TRUE(SpriteTexture1::window_at(c.time, c.x, c.y, 10.0f, w));
    EXPECT_NEAR(w.offset.x, c.offset_x, 1e-6f) << c.time << " " << c.x << "x" << c.y;
    EXPECT_NEAR(w.offset.y, c.offset_y, 1e-6f) << c.time << " " << c.x << "x" << c.y;
    EXPECT_NEAR(w.scale.x, 1.0f / static_cast<float>(c.x), 1e-6f);
    EXPECT_NEAR(w.scale.y, 1.0f / static_cast<float>(c.y), 1e-6f);
  }
  SpriteTexture1::Window w;
  // A grid needs at least one column and one row; with 0 or -1 there is no cell to choose, and the
  // call must answer false.
  EXPECT_FALSE(SpriteTexture1::window_at(1.0, 0, 1, 10.0f, w));
  EXPECT_FALSE(SpriteTexture1::window_at(1.0, 27, -1, 10.0f, w));
}

TEST_F(ShowcaseTest, ASequenceOrASheetThatCannotPlayLeavesTheMaterialAloneAndSaysSoOnce) {
  open("DisplayCase");
  auto* coin = t.find("PictureSequence")->get_component<MeshRenderer>();
  auto* burst = t.find("SpriteStrip")->get_component<MeshRenderer>();
  // `open` has already run one frame with the scene's own values, so what is saved below is the
  // state that the refused settings must leave in place.
  t.find("PictureSequence")->get_component<AnimatedGif1>()->framesPerSecond = -10;
  t.find("SpriteStrip")->get_component<SpriteTexture1>()->uvAnimationTileX = 0;
  const Texture* shown = coin->texture.get();
  const Vec2 offset = burst->texture_offset, scale = burst->texture_scale;
  const std::size_t first = t.events.size();
  t.run_frames(30);
  EXPECT_EQ(coin->texture.get(), shown);
  EXPECT_EQ(burst->texture_offset, offset);
  EXPECT_EQ(burst->texture_scale, scale);
  std::vector<std::string> said = logs(first, true);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NE(said[0].find("AnimatedGif1 on 'PictureSequence'"), std::string::npos) << said[0];
  EXPECT_NE(said[1].find("SpriteTexture1 on 'SpriteStrip'"), std::string::npos) << said[1];
}

TEST_F(ShowcaseTest, TheViewerTurnsOnlyWhileTheButtonIsHeld) {
  open("DisplayCase");
  Transform& model = t.find("TurnModel")->transform();
  const Quat start = model.rotation();
  for (float x : {700.0f, 760.0f, 600.0f}) {  // moving with the button up
    queue(InputEvent::Kind::mouse_move, Vec2(x, 400));
    t.run_frames(1);
  }
  EXPECT_EQ(model.rotation(), start);
  // Pressed where the pointer already is, so the drag below is the only movement made with the
  // button down.
  queue(InputEvent::Kind::mouse_down, Vec2(600, 400));
  t.run_frames(1);
  queue(InputEvent::Kind::mouse_move, Vec2(604, 400));  // 4 pixels right: -60 degrees about its own up
  t.run_frames(1);
  // Undoing the start rotation leaves the turn in the model's own axes. The angle comes out
  // positive, so the direction shows in the axis: -1 on y stands for -60 degrees.
  const Quat turned = glm::inverse(start) * model.rotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), 60.0f, 0.01f);
  EXPECT_NEAR(glm::axis(turned).y, -1.0f, 1e-4f);
  queue(InputEvent::Kind::mouse_up, Vec2(604, 400));
  t.run_frames(1);
  const Quat held = model.rotation();
  queue(InputEvent::Kind::mouse_move, Vec2(700, 400));
  t.run_frames(2);
  EXPECT_EQ(model.rotation(), held);
}

TEST_F(ShowcaseTest, WithoutACameraTheScreenShowsThePlaceholderAndTheFeedGoesWithTheScene) {
  // Taken before the scene loads, so that a warning written while it starts is counted too.
  const std::size_t first = t.events.size();
  open("DisplayCase");
  auto* capture = component<cameraCapture>("CameraScreen");
  ASSERT_NE(capture->wct, nullptr);
  EXPECT_EQ(capture->deviceName, "");
  EXPECT_FALSE(capture->wct->is_live());
  EXPECT_EQ(t.find("CameraScreen")->get_component<MeshRenderer>()->texture.get(), capture->wct->texture().get());
  std::vector<std::string> said = logs(first, true);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("camera"), std::string::npos) << said[0];
  // A weak pointer does not keep the feed alive, so it expires only once the old scene has let go
  // of its last owner.
  std::weak_ptr<CameraFeed> feed = capture->wct;
  open("MoveBrowser");
  EXPECT_TRUE(feed.expired());
}

}  // namespace
}  // namespace kl::test
