// The move browser's exchanges: for every list index, which clips the camera rig, the attacker and
// the defender play, with which fades and when; the two component names; taps stacking.
#include <cmath>

#include "platform/anim/LegacyAnimation.hpp"
#include "showcase/MoveRoutines.hpp"
#include "showcase/ScrollViewButtons.hpp"
#include "showcase/ScrollViewButtonsScript.hpp"
#include "showcase/ShowcaseFixture.hpp"

namespace kl::test {
namespace {

// One step of the expected sequence of an object: at `after` seconds past the previous step
// (a wait of 0 is a frame), this clip with this fade. `after < 0` means at once, with the tap.
struct Step {
  const char* clip;
  float fade;
  float after;
};
struct Expected {
  int index;
  std::vector<Step> camera, attacker, defender;
  const char* log = nullptr;
};

// Exchange steps: the move at its delay, the clip's length later the idle.
constexpr float kLength = -100.0f;  // "the clip's own length", filled in from the model
std::vector<Step> attack(const char* clip, float delay) { return {{clip, 0.3f, delay}, {"Idle1", 0.3f, kLength}}; }
std::vector<Step> react(const char* clip, float delay) { return {{clip, 0.3f, delay}, {"Idle2", 0.5f, kLength}}; }
std::vector<Step> camera(const char* clip) { return {{clip, 0.0f, -1.0f}}; }
std::vector<Step> fade_now(const char* clip) { return {{clip, 0.7f, -1.0f}}; }

std::vector<Expected> table() {
  return {
      {0, {}, attack("Clinch1", 0), react("GetHit6", 0), "select 0"},
      {1, {}, attack("Punch1", 0), react("GetHit1", 0.5f)},
      {2, {}, attack("Punch2", 0), react("GetHit1", 0.8f)},
      {3, {}, attack("Punch3", 0),
       {{"GetHit2", 0.3f, 0.2f}, {"Dodge3", 0.5f, 0.5f}, {"Dodge2", 0.2f, 0.6f}, {"GetHit2", 0.0f, 0.8f},
        {"Idle2", 0.4f, 0.9f}}},
      {4, {}, attack("Punch4", 0), react("GetHit2", 0.4f)},
      {5, {}, attack("Kick1", 0), react("GetHit2", 0.8f)},
      {6, {}, attack("Kick2", 0), react("GetHit1", 0.5f)},
      {7, {}, attack("Kick3", 0), react("GetHit2", 0.5f)},
      {8, {}, attack("Kick4", 0), react("GetHit2", 0.5f)},
      {9, {}, attack("Kick5", 0), react("Block1", 0.3f)},
      {10, {}, attack("Kick6", 0), react("Block3", 0.3f)},
      {11, camera("CameraSubmission1"), attack("Submission1", 0), react("GetHitSubMission1", 0)},
      {12, camera("CameraStunt1"), attack("Stunt1", 0.5f), react("Kick4", 0)},
      {13, camera("CameraCelebrate1"), attack("Celebrate1", 0), react("Idle2", 0)},
      {14, camera("CameraDie1"), attack("Die1", 0.4f), react("Kick6", 0)},
      {15, camera("CameraDie2"), attack("Die2", 0.4f), react("Kick4", 0)},
      {16, camera("CameraDie3"), attack("Die3", 0.7f), react("Punch2", 0)},
      {17, {}, attack("Dodge1", 0.4f), react("Punch1", 0)},
      {18, {}, attack("Dodge2", 0.6f), react("Punch2", 0)},
      {19, {}, attack("Dodge3", 0.3f), react("Kick4", 0)},
      {20, {}, attack("Block1", 0.2f), react("Kick5", 0)},
      {21, {}, attack("Block2", 0.2f), react("Kick6", 0)},
      {22, {}, attack("Block3", 0.2f), react("Punch4", 0)},
      {23, {}, fade_now("Idle2"), fade_now("Idle1")},
      {24, {}, fade_now("Idle1"), fade_now("Idle2")},
      {25, {}, fade_now("WalkForward1"), fade_now("WalkForward1")},
      {26, {}, fade_now("WalkBackward1"), fade_now("WalkBackward1")},
      {27, {}, fade_now("WalkRightward"), fade_now("WalkRightward")},
      {28, {}, fade_now("WalkLeftWard1"), fade_now("WalkLeftWard1")},
      {29, {}, attack("GetHit1", 0.5f), react("Kick2", 0)},
      {30, {}, attack("GetHit2", 0.5f), react("Kick3", 0)},
      {31, {}, attack("GetHit3", 0.4f), react("Kick4", 0)},
      {32, {}, attack("GetHit6", 0), react("Clinch1", 0)},
      {33, camera("CameraSubmission1"), attack("GetHitSubMission1", 0), react("Submission1", 0)},
      {34, {}, {}, {}},
      {35, {}, {}, {}, "select 1"},
      {36, {}, {}, {}},
      {100, {}, {}, {}},
      {-1, {}, {}, {}},
  };
}

// Frames from one step to the next at 60 frames a second: a wait of 0 still takes one frame.
int frames_of(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 60.0f))); }

class MoveBrowserTest : public ShowcaseTest {
 protected:
  // Checks one object's calls against its steps; frames may differ by one (waits end on frame starts).
  void expect_steps(const std::string& object, const std::vector<Step>& steps, std::size_t first, std::int64_t tap_frame,
                    int index) {
    SCOPED_TRACE(object + " at index " + std::to_string(index));
    LegacyAnimation* anim = MoveRoutines::legacy_of(t.find(object));
    ASSERT_NE(anim, nullptr);
    std::vector<ClipCall> got = clips(first, object);
    ASSERT_EQ(got.size(), steps.size());
    std::int64_t at = tap_frame;
    const char* previous = nullptr;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      if (s.after >= 0.0f) at += frames_of(s.after);
      if (s.after == kLength) at += frames_of(anim->clip_length(previous));
      EXPECT_EQ(got[i].clip, s.clip) << "step " << i;
      EXPECT_FLOAT_EQ(got[i].fade, s.fade) << "step " << i;
      EXPECT_NEAR(static_cast<double>(got[i].frame), static_cast<double>(at), 1.0) << "step " << i << " " << s.clip;
      at = got[i].frame;
      previous = s.clip;
    }
  }
};

TEST_F(MoveBrowserTest, EachIndexPlaysItsExchangeWithItsDelaysAndEndsOnTheIdles) {
  for (const Expected& e : table()) {
    open("MoveBrowser");
    auto* browser = component<ScrollViewButtons>("Browser");
    ASSERT_NE(browser, nullptr);
    const std::size_t first = t.events.size();
    const std::int64_t tap = frame();
    browser->run_action(e.index);
    t.run_frames(260);  // the longest exchange, the dodge, ends after 3 s
    expect_steps("CameraRotate", e.camera, first, tap, e.index);
    expect_steps("Attacker", e.attacker, first, tap, e.index);
    expect_steps("Defender", e.defender, first, tap, e.index);
    // The camera clip comes first, before either model moves.
    if (!e.camera.empty()) {
      EXPECT_EQ(clips(first).front().object, "CameraRotate") << e.index;
    }
    std::vector<std::string> said = logs(first);
    EXPECT_EQ(said, e.log ? std::vector<std::string>{e.log} : std::vector<std::string>{}) << e.index;
  }
}

TEST_F(MoveBrowserTest, TappingAgainStacksAnotherExchangeAndEachRoutineStillEndsOnItsIdle) {
  open("MoveBrowser");
  auto* browser = component<ScrollViewButtons>("Browser");
  const std::size_t first = t.events.size();
  browser->run_action(1);
  t.run_frames(10);
  browser->run_action(1);
  t.run_frames(120);
  auto names = [](const std::vector<ClipCall>& calls) {
    std::vector<std::string> out;
    for (const ClipCall& c : calls) out.push_back(c.clip);
    return out;
  };
  EXPECT_EQ(names(clips(first, "Attacker")), (std::vector<std::string>{"Punch1", "Punch1", "Idle1", "Idle1"}));
  EXPECT_EQ(names(clips(first, "Defender")), (std::vector<std::string>{"GetHit1", "GetHit1", "Idle2", "Idle2"}));
  // The second punch went on with the first (a cross-fade to a clip still playing does not restart it),
  // and both models are back on their idles.
  EXPECT_TRUE(MoveRoutines::legacy_of(t.find("Attacker"))->is_playing("Idle1"));
  EXPECT_TRUE(MoveRoutines::legacy_of(t.find("Defender"))->is_playing("Idle2"));
}

TEST_F(MoveBrowserTest, EveryClipTheScenesPlayIsOnTheModelThatPlaysItAndTheSecondNameCountsItsList) {
  for (const char* scene : {"MoveBrowser", "MoveBrowserScript"}) {
    open(scene);
    const std::size_t first = t.events.size();
    auto* browser = dynamic_cast<ScrollViewButtons*>(t.find("Browser")->get_component(
        std::string(scene) == "MoveBrowser" ? "ScrollViewButtons" : "ScrollViewButtonsScript"));
    ASSERT_NE(browser, nullptr) << scene;
    for (int i = 0; i < ScrollViewButtons::kActionCount; ++i) browser->run_action(i);
    t.run_frames(300);
    EXPECT_EQ(logs(first, true), std::vector<std::string>{}) << scene;
    EXPECT_GT(clips(first).size(), 90u);
  }
  // The script variant's counter ends at the number of labels after a pass.
  auto* script = component<ScrollViewButtonsScript>("Browser");
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->i, static_cast<int>(script->buttons.size()));
  EXPECT_EQ(script->buttons.size(), 36u);
}

}  // namespace
}  // namespace kl::test
