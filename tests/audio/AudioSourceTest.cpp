// AudioSource: "is playing" follows the clip's length in unscaled time, the same in every backend.
#include <gtest/gtest.h>

#include "audio/WavBytes.hpp"
#include "platform/audio.hpp"
#include "support/TestEngine.hpp"

namespace kl {
namespace {

// A half-second clip (exactly 4000 frames at 8000 Hz) and a tenth-second one.
constexpr const char* kHalf = "assets/sounds/half.wav";
constexpr const char* kTenth = "assets/sounds/tenth.wav";

// One speaker at the root and one inside a hidden menu, each with a source.
const char* kScene = R"({"objects": [
  {"name": "Speaker", "components": [{"type": "AudioSource", "fields": {"clip": "assets/sounds/half.wav"}}]},
  {"name": "Menu", "children": [
    {"name": "Music", "active": false, "components": [
      {"type": "AudioSource", "fields": {"clip": "assets/sounds/half.wav", "loop": true, "play_when_shown": true}}]},
    {"name": "Quiet", "components": [
      {"type": "AudioSource", "fields": {"clip": "assets/sounds/half.wav", "loop": true}}]}
  ]}
]})";

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.dir.write(kHalf, test::silent_wav(4000));
    t.dir.write(kTenth, test::silent_wav(800));
    t.write_scenes({{"Main", kScene}});
    t.start("Main");
    speaker = source("Speaker");
  }
  AudioSource* source(const std::string& path) { return t.find(path)->get_component<AudioSource>(); }
  AssetRef<AudioClip> clip(const char* path) { return *t.engine->assets().load<AudioClip>(path); }
  std::size_t sounds() const { return t.events_of("sound").size(); }

  test::TestEngine t;
  AudioSource* speaker = nullptr;
};

TEST_F(AudioSourceTest, PlayingLastsTheClipLengthInUnscaledTimeEvenWhenPaused) {
  for (float scale : {1.0f, 0.0f, 0.25f}) {
    SCOPED_TRACE(scale);
    t.engine->set_time_scale(scale);
    const double scaled_before = t.engine->time().time;
    speaker->play();
    // 0.5 s at 60 frames a second: playing in the 30 frames that start before 0.5 s have passed.
    t.run_frames(29);
    EXPECT_TRUE(speaker->is_playing());
    EXPECT_NEAR(speaker->playback_time(), 29.0 / 60.0, 1e-9);
    t.run_frames(1);
    EXPECT_FALSE(speaker->is_playing());
    EXPECT_DOUBLE_EQ(speaker->playback_time(), 0.0);
    EXPECT_NEAR(t.engine->time().time - scaled_before, 30.0 / 60.0 * scale, 1e-6);
  }
}

TEST_F(AudioSourceTest, PlayAgainRestartsStopEndsLoopGoesOn) {
  speaker->play();
  t.run_frames(20);
  speaker->play();  // from the beginning again: another 30 frames
  t.run_frames(29);
  EXPECT_TRUE(speaker->is_playing());
  t.run_frames(1);
  EXPECT_FALSE(speaker->is_playing());

  speaker->play();
  t.run_frames(5);
  speaker->stop();
  EXPECT_FALSE(speaker->is_playing());

  speaker->loop = true;
  speaker->play();
  t.run_frames(200);
  EXPECT_TRUE(speaker->is_playing());
  EXPECT_NEAR(speaker->playback_time(), std::fmod(200.0 / 60.0, 0.5), 1e-9);
  speaker->stop();
  EXPECT_FALSE(speaker->is_playing());
  // One event per start, none per loop.
  EXPECT_EQ(sounds(), 4u);
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopWithoutTouchingTheMainClip) {
  speaker->play_one_shot(clip(kTenth), 0.5f);
  EXPECT_FALSE(speaker->is_playing());
  EXPECT_EQ(speaker->one_shots_playing(), 1);
  t.run_frames(6);  // 0.1 s
  EXPECT_EQ(speaker->one_shots_playing(), 0);

  speaker->play();
  speaker->play_one_shot(clip(kTenth));
  speaker->play_one_shot(clip(kTenth));
  EXPECT_EQ(speaker->one_shots_playing(), 2);
  t.run_frames(10);
  EXPECT_TRUE(speaker->is_playing());  // the one-shots ended, the main clip goes on
  speaker->play_one_shot(clip(kTenth));
  speaker->stop();  // stops everything
  EXPECT_EQ(speaker->one_shots_playing(), 0);
  EXPECT_FALSE(speaker->is_playing());

  auto events = t.events_of("sound");
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].fields["one_shot"], true);
  EXPECT_FALSE(events[1].fields.contains("one_shot"));
}

TEST_F(AudioSourceTest, EachStartIsATraceEventWithClipAndObjectPath) {
  source("Menu/Quiet")->play();
  speaker->set_clip(clip(kTenth));
  speaker->play();
  auto events = t.events_of("sound");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].fields["clip"], kHalf);
  EXPECT_EQ(events[0].fields["object"], "Menu/Quiet");
  EXPECT_EQ(events[1].fields["clip"], kTenth);
  EXPECT_EQ(events[1].fields["object"], "Speaker");
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOneAndSilentRequestsAreRefused) {
  speaker->play();
  speaker->set_clip(speaker->clip);  // the same clip: nothing changes
  EXPECT_TRUE(speaker->is_playing());
  speaker->set_clip(clip(kTenth));
  EXPECT_FALSE(speaker->is_playing());

  // Without a clip, or on a hidden object: no sound, no event, a warning.
  speaker->set_clip(nullptr);
  speaker->play();
  AudioSource* hidden = source("Menu/Music");
  hidden->play();
  hidden->play_one_shot(clip(kTenth));
  EXPECT_FALSE(speaker->is_playing());
  EXPECT_FALSE(hidden->is_playing());
  EXPECT_EQ(hidden->one_shots_playing(), 0);
  EXPECT_EQ(sounds(), 1u);
  EXPECT_EQ(t.events_of("log").size(), 3u);
}

TEST_F(AudioSourceTest, PlayWhenShownFollowsShowingAndHiding) {
  SceneObject* music = t.find("Menu/Music");
  SceneObject* menu = t.find("Menu");
  AudioSource* m = source("Menu/Music");
  AudioSource* quiet = source("Menu/Quiet");
  EXPECT_FALSE(m->is_playing());  // hidden at load
  EXPECT_EQ(sounds(), 0u);

  music->set_active(true);
  EXPECT_TRUE(m->is_playing());
  EXPECT_EQ(sounds(), 1u);
  quiet->play();

  menu->set_active(false);  // hiding a parent hides both: everything stops
  EXPECT_FALSE(m->is_playing());
  EXPECT_FALSE(quiet->is_playing());
  t.run_frames(3);
  menu->set_active(true);  // the flagged source starts again from its beginning, the other stays quiet
  EXPECT_TRUE(m->is_playing());
  EXPECT_DOUBLE_EQ(m->playback_time(), 0.0);
  EXPECT_FALSE(quiet->is_playing());

  m->set_enabled(false);
  EXPECT_FALSE(m->is_playing());
  m->set_enabled(true);
  EXPECT_TRUE(m->is_playing());
  EXPECT_EQ(sounds(), 4u);
}

TEST(AudioSourceLoad, PlayWhenShownStartsAtSceneLoad) {
  test::TestEngine t;
  t.dir.write(kHalf, test::silent_wav(4000));
  t.write_scenes({{"Main", R"({"objects": [{"name": "Music", "components": [
      {"type": "AudioSource", "fields": {"clip": "assets/sounds/half.wav", "play_when_shown": true}}]}]})"}});
  t.start("Main");
  EXPECT_TRUE(t.find("Music")->get_component<AudioSource>()->is_playing());
  auto events = t.events_of("sound");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].fields["object"], "Music");
}

// A fighter's sound gate: a sound starts only while its own source is not playing.
class GatedSpeaker : public Component {
 public:
  static constexpr const char* kTypeName = "GatedSpeaker";
  void on_update() override {
    auto* src = object().get_component<AudioSource>();
    if (!src->is_playing()) src->play();
  }
};

TEST(AudioSourceGate, AGatedSoundRepeatsExactlyAtTheClipLengthWhetherPausedOrNot) {
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    test::TestEngine t;
    t.engine->registry().add<GatedSpeaker>();
    t.dir.write(kHalf, test::silent_wav(4000));
    t.write_scenes({{"Main", R"({"objects": [{"name": "Fighter", "components": [
        {"type": "AudioSource", "fields": {"clip": "assets/sounds/half.wav"}}, {"type": "GatedSpeaker"}]}]})"}});
    t.start("Main");
    t.engine->set_time_scale(scale);
    t.run_frames(120);
    std::vector<std::int64_t> frames;
    for (auto& e : t.events_of("sound")) frames.push_back(e.frame);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 30, 60, 90}));
  }
}

}  // namespace
}  // namespace kl
