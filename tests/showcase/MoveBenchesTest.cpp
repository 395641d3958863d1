// The pad, clip and gear benches: which taps switch collisions off, what the grid's choice repeats,
// the sabre toggle, and the gear pieces flipping one by one.
#include "platform/anim/LegacyAnimation.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "showcase/ClicktoPlay.hpp"
#include "showcase/CustomCharacter.hpp"
#include "showcase/HandCollision.hpp"
#include "showcase/MoveRoutines.hpp"
#include "showcase/MyButtons.hpp"
#include "showcase/ShowcaseFixture.hpp"

namespace kl::test {
namespace {

// Centres of the pad's buttons on a 1280 x 800 screen (fractions of the screen, 0.06 x 0.1 of it).
Vec2 pad(int button) {
  // Left and top edges of buttons 1 to 4, in the order top, left, bottom, right; half a button is
  // added to reach the centre. Button 1 is at (0.83 + 0.03) * 1280 = 1100.8 and (0.55 + 0.05) *
  // 800 = 480. Numbers outside 1 to 4 would index past the arrays.
  const float x[] = {0.83f, 0.73f, 0.83f, 0.93f};
  const float y[] = {0.55f, 0.65f, 0.75f, 0.65f};
  return Vec2((x[button - 1] + 0.03f) * 1280.0f, (y[button - 1] + 0.05f) * 800.0f);
}

TEST_F(ShowcaseTest, OnlyTheSubmissionAndTheClinchSwitchThePadBenchCollisionsOffAndTheyStayOff) {
  struct Case {
    std::vector<int> taps;
    bool off;
  };
  // Buttons 1 and 4 switch collisions off. The cases that tap 2 and 3 afterwards show that no
  // later move switches them on again.
  for (const Case& c : {Case{{2, 3, 2}, false}, Case{{1}, true}, Case{{4}, true}, Case{{1, 2, 3, 2, 3}, true},
                        Case{{3, 4, 2}, true}}) {
    // Loaded afresh for each case, because the switch stays off once it is thrown.
    open("PadBench");
    auto* bench = component<MyButtons>("Attacker");
    for (int b : c.taps) {
      click(pad(b));
      t.run_frames(20);
    }
    // The bench logs its state in every frame, so a single frame recorded after the taps must hold
    // exactly one line, the final state.
    const std::size_t first = t.events.size();
    t.run_frames(1);
    SCOPED_TRACE(::testing::PrintToString(c.taps));
    EXPECT_EQ(bench->col, c.off);
    EXPECT_EQ(t.find("Attacker")->get_component<Rigidbody>()->detect_collisions, !c.off);
    // Two effects are checked: the attacker's body stops detecting collisions, and the pair made
    // of its own collider and the one on `object1` is ignored by the physics world.
    Collider* own = t.find("Attacker")->get_component<Collider>();
    Collider* hips = bench->object1->get_component<Collider>();
    EXPECT_EQ(PhysicsWorld::of(*t.engine)->collision_ignored(*hips, *own), c.off);
    EXPECT_EQ(logs(first), std::vector<std::string>{c.off ? "Collider Off Hogia" : "Collider On Hogia"});
  }
}

TEST_F(ShowcaseTest, PadButtonsStartTheirMovesAtOnceWhateverTheirDelay) {
  open("PadBench");
  const std::size_t first = t.events.size();
  click(pad(1));
  std::vector<ClipCall> got = clips(first);
  // At least two, not exactly two: only the first two calls matter here, and the check keeps the
  // indexing below in range.
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0].object, "CameraRotate");
  EXPECT_EQ(got[0].clip, "CameraSubmission1");
  EXPECT_EQ(got[1].object, "Attacker");
  EXPECT_EQ(got[1].clip, "Submission1");
  EXPECT_EQ(got[1].frame, got[0].frame);  // in the pass that saw the tap, with the camera, not a frame later
}

TEST_F(ShowcaseTest, OnlyAHeadMakesTheHandHitTheDefender) {
  open("PadBench");
  SceneObject* hand = t.find("Attacker/Root/Hips/Spine/Spine1/Chest/R_Shoulder/R_UpperArm/R_LowerArm/R_HandJoint/R_Hand");
  ASSERT_NE(hand, nullptr);
  auto* reaction = hand->get_component<HandCollision>();
  // "Head" and "b_" are near misses: the tag has to match "head" exactly, including its case.
  for (const char* tag : {"Untagged", "b_", "Head", "head"}) {
    SceneObject& other = t.engine->scene()->create_object(std::string("Touched_") + tag);
    other.set_tag(tag);
    const std::size_t first = t.events.size();
    // A contact made by hand and passed straight to the handler, so the result depends on the tag
    // alone and not on bodies really meeting.
    Contact c;
    c.other_object = &other;
    reaction->on_collision_enter(c);
    t.run_frames(3);
    const bool head = std::string(tag) == "head";
    // The bench's own collider line is logged in each frame as well, so only the "Head Hit" lines
    // are picked out.
    std::vector<std::string> hits;
    for (const std::string& line : logs(first))
      if (line == "Head Hit") hits.push_back(line);
    EXPECT_EQ(hits.size(), head ? 1u : 0u) << tag;
    std::vector<ClipCall> got = clips(first, "Defender");
    EXPECT_EQ(got.size(), head ? 1u : 0u) << tag;
    if (head && !got.empty()) {
      EXPECT_EQ(got[0].clip, "GetHit2");
    }
  }
}

TEST_F(ShowcaseTest, TheClipBenchGridRepeatsItsChoiceInEveryPass) {
  open("ClipBench");
  auto* bench = component<ClicktoPlay>("Bench");
  LegacyAnimation* attacker = MoveRoutines::legacy_of(t.find("Attacker"));
  auto count = [&](std::size_t first, const char* clip) {
    int n = 0;
    for (const ClipCall& c : clips(first))
      if (c.clip == clip) ++n;
    return n;
  };
  // Entry 0: a clinch exchange starts in every pass.
  bench->viewPosition = 0;
  std::size_t first = t.events.size();
  t.run_frames(10);
  // Ten frames ran; one is left as leeway.
  EXPECT_GE(count(first, "Clinch1"), 9);
  EXPECT_GE(count(first, "GetHit6"), 9);
  // Entry 1: no more exchanges; "Idle_1" and the orbit go on playing (not restarting every pass).
  bench->viewPosition = 1;
  // These frames let the new choice take over before the counting starts.
  t.run_frames(2);
  first = t.events.size();
  t.run_frames(30);
  EXPECT_EQ(count(first, "Clinch1"), 0);
  EXPECT_EQ(count(first, "Idle_1"), 30);
  EXPECT_EQ(count(first, "camera"), 30);
  // Thirty frames are half a second. Played time near 0.5 shows that the thirty calls left the
  // running clip alone; a restart in each pass would hold it near 0.
  EXPECT_NEAR(attacker->time_of("Idle_1"), 0.5f, 0.05f);
  // Entries from 2 up do nothing.
  for (int entry : {2, 3}) {
    bench->viewPosition = entry;
    t.run_frames(1);
    first = t.events.size();
    t.run_frames(5);
    EXPECT_EQ(count(first, "Idle_1") + count(first, "camera") + count(first, "Clinch1"), 0) << entry;
  }
}

TEST_F(ShowcaseTest, TheIdle2ButtonTogglesTheSabreOnEachTap) {
  open("ClipBench");
  SceneObject* sabre = component<ClicktoPlay>("Bench")->VuKhi.get();
  ASSERT_NE(sabre, nullptr);
  std::vector<bool> shown;
  for (int i = 0; i < 3; ++i) {
    click(Vec2(205, 35));
    shown.push_back(sabre->active_self());
  }
  // The sabre starts out visible, so the first tap hides it.
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
}

TEST_F(ShowcaseTest, GearEntriesFlipTheirPiecesOneByOne) {
  open("GearBench");
  auto* bench = component<CustomCharacter>("Bench");
  // The order matters: `flipped` in the cases below refers to positions in this list, so 6 to 9
  // are the four knee pieces.
  std::vector<Ref<SceneObject>*> all = {&bench->HandR, &bench->HandL, &bench->Body,   &bench->Belt,  &bench->Thigh1,
                                        &bench->Thigh2, &bench->Knee1, &bench->Knee2, &bench->Knee3, &bench->Knee4};
  // Pieces that differ before an entry-4 tap still differ after it.
  bench->Knee1->set_active(false);
  struct Case {
    int index;
    std::vector<int> flipped;  // positions in `all`
    const char* log;
  };
  for (const Case& c : {Case{0, {0, 1}, nullptr}, Case{1, {2}, nullptr}, Case{2, {3}, nullptr}, Case{3, {4, 5}, nullptr},
                        Case{4, {6, 7, 8, 9}, nullptr}, Case{5, {}, nullptr}, Case{9, {}, nullptr},
                        Case{10, {}, "select 1"}, Case{11, {}, nullptr}, Case{-1, {}, nullptr}}) {
    // The cases run on one scene and their changes add up, so each is compared with the state just
    // before it and not with the start.
    std::vector<bool> before;
    for (auto* p : all) before.push_back((*p)->active_self());
    const std::size_t first = t.events.size();
    bench->run_action(c.index);
    std::vector<int> flipped;
    for (std::size_t i = 0; i < all.size(); ++i)
      if ((*all[i])->active_self() != before[i]) flipped.push_back(static_cast<int>(i));
    EXPECT_EQ(flipped, c.flipped) << c.index;
    EXPECT_EQ(logs(first), c.log ? std::vector<std::string>{c.log} : std::vector<std::string>{}) << c.index;
  }
  // Knee1 was switched off by hand before entry 4 flipped it on, while Knee2 went from on to off.
  // Each piece inverts its own state; they are not all set to one value.
  EXPECT_TRUE(bench->Knee1->active_self());
  EXPECT_FALSE(bench->Knee2->active_self());
}

}  // namespace
}  // namespace kl::test
