// The audio service and its devices: what reaches the device, a device that fails, and OpenAL
// itself through openal-soft's null output (no sound card needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "audio/WavBytes.hpp"
#include "platform/audio.hpp"
#include "platform/audio/OggPages.hpp"
#include "platform/audio/SoundFile.hpp"
#include "platform/audio/VorbisStream.hpp"
#include "platform/backend/openal/OpenAlAudioDevice.hpp"
#include "platform/backend/native/NativeFileSystem.hpp"
#include "platform/wiring.hpp"
#include "support/TestEngine.hpp"

namespace kl {
namespace {

// Writes down every call; can be told to fail.
class RecordingDevice : public AudioDevice {
 public:
  struct Log {
    std::vector<std::string> calls;
    bool failed = false;
  };
  explicit RecordingDevice(Log& log) : log_(log) {}
  std::string name() const override { return "recorder"; }
  VoiceId start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override {
    log_.calls.push_back("start " + clip->path() + " " + std::to_string(volume) + (loop ? " loop" : ""));
    return ++last_;
  }
  void stop(VoiceId v) override { log_.calls.push_back("stop " + std::to_string(v)); }
  void set_volume(VoiceId v, float volume) override {
    log_.calls.push_back("volume " + std::to_string(v) + " " + std::to_string(volume));
  }
  void update() override {}
  bool healthy() const override { return !log_.failed; }
  std::string fault() const override { return "unplugged"; }

 private:
  Log& log_;
  VoiceId last_ = 0;
};

struct DeviceRig {
  explicit DeviceRig(std::unique_ptr<AudioDevice> device) : t({}, false) {
    t.engine->registry().add<AudioSource>();
    t.engine->assets().register_loader(AudioClip::kKind, AudioClip::load);
    t.engine->add_system(std::make_unique<AudioSystem>(std::move(device)));
    t.dir.write("assets/sounds/half.wav", test::silent_wav(4000));
    t.dir.write("assets/sounds/tenth.wav", test::silent_wav(800));
    t.write_scenes({{"Main", R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "fields": {"clip": "assets/sounds/half.wav", "volume": 0.5}}]}]})"}});
    t.start("Main");
    src = t.find("Speaker")->get_component<AudioSource>();
  }
  AssetRef<AudioClip> tenth() { return *t.engine->assets().load<AudioClip>("assets/sounds/tenth.wav"); }
  test::TestEngine t;
  AudioSource* src = nullptr;
};

// A window opens its device after the first frame: music started before then starts on it from its
// beginning; a short sound of the wait is not replayed late.
TEST(AudioSystem, LoopsStartedBeforeTheDeviceArrivesStartOnIt) {
  DeviceRig rig(nullptr);
  AudioSystem* sys = rig.t.engine->system<AudioSystem>();
  sys->wait_for_device();
  EXPECT_TRUE(sys->awaiting_device());
  rig.src->loop = true;
  rig.src->play();
  rig.src->play_one_shot(rig.tenth(), 0.5f);
  rig.t.run_frames(12);  // the one-shot is over before the device comes
  RecordingDevice::Log log;
  sys->attach_device(std::make_unique<RecordingDevice>(log));
  EXPECT_FALSE(sys->awaiting_device());
  EXPECT_FALSE(sys->is_silent());
  EXPECT_TRUE(rig.src->is_playing());
  rig.src->volume = 0.25f;
  rig.t.run_frames(1);
  rig.src->stop();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"start assets/sounds/half.wav 0.500000 loop", "volume 1 0.250000", "stop 1"}));

  // No device could be opened: the wait ends and sounds stay silent.
  DeviceRig none(nullptr);
  AudioSystem* silent = none.t.engine->system<AudioSystem>();
  silent->wait_for_device();
  silent->attach_device(nullptr);
  EXPECT_FALSE(silent->awaiting_device());
  EXPECT_TRUE(silent->is_silent());
}

TEST(AudioSystem, VoicesFollowTheSourcesOnTheDevice) {
  RecordingDevice::Log log;
  DeviceRig rig(std::make_unique<RecordingDevice>(log));
  AudioSystem* sys = rig.t.engine->system<AudioSystem>();
  rig.src->play();
  rig.src->play_one_shot(rig.tenth(), 0.5f);
  rig.src->volume = 1.0f;  // reaches both voices at the end of the frame, once
  rig.t.run_frames(2);
  rig.src->play();  // restart: the old voice stops first
  rig.src->stop();
  EXPECT_EQ(log.calls, (std::vector<std::string>{
                           "start assets/sounds/half.wav 0.500000",
                           "start assets/sounds/tenth.wav 0.250000",
                           "volume 1 1.000000",
                           "volume 2 0.500000",
                           "stop 1",
                           "start assets/sounds/half.wav 1.000000",
                           "stop 3",
                           "stop 2",  // the one-shot was still sounding
                       }));
  EXPECT_TRUE(sys->tracked().empty());

  // Finished voices are let go; a looping one is kept.
  rig.src->loop = true;
  rig.src->play();
  rig.src->play_one_shot(rig.tenth());
  rig.t.run_frames(40);
  ASSERT_EQ(sys->tracked().size(), 1u);
  EXPECT_EQ(rig.src->one_shots_playing(), 0);
  rig.t.engine->scenes().load_now("Main");  // the old scene's sources stop as they go
  EXPECT_EQ(log.calls.back(), "stop 4");
  EXPECT_TRUE(sys->tracked().empty());
}

TEST(AudioSystem, AFailingDeviceIsLoggedOnceAndPlayingStaysHonest) {
  RecordingDevice::Log log;
  DeviceRig rig(std::make_unique<RecordingDevice>(log));
  AudioSystem* sys = rig.t.engine->system<AudioSystem>();
  rig.src->play();
  log.failed = true;
  rig.t.run_frames(10);
  rig.src->play();
  rig.t.run_frames(10);
  EXPECT_TRUE(sys->is_silent());
  EXPECT_EQ(sys->device_name(), "silent");
  EXPECT_EQ(log.calls.size(), 1u);  // nothing reached the failed device after the failure
  auto logs = rig.t.events_of("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].fields["text"].get<std::string>().find("unplugged"), std::string::npos);
  EXPECT_TRUE(rig.src->is_playing());
  rig.t.run_frames(20);
  EXPECT_FALSE(rig.src->is_playing());
}

// A browser fetches the menu music after the first frame: its looping source starts the clip
// once the file has come, and a source that no longer plays it stays quiet.
TEST(AudioSystem, AClipAwaitingItsFileStartsWhenItArrives) {
  RecordingDevice::Log log;
  test::TestEngine t({}, false);
  t.engine->registry().add<AudioSource>();
  auto late = AudioClip::awaiting("assets/sounds/late.wav");
  t.engine->assets().register_loader(AudioClip::kKind, [late](const std::string& path, AssetStore& store)
                                                           -> Result<std::shared_ptr<Asset>> {
    if (path == late->path()) return std::shared_ptr<Asset>(late);
    return AudioClip::load(path, store);
  });
  t.engine->add_system(std::make_unique<AudioSystem>(std::make_unique<RecordingDevice>(log)));
  t.write_scenes({{"Main", R"({"objects": [
      {"name": "Music", "components": [{"type": "AudioSource", "fields":
          {"clip": "assets/sounds/late.wav", "loop": true, "volume": 0.5, "play_when_shown": true}}]},
      {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {"clip": "assets/sounds/late.wav"}}]}]})"}});
  t.start("Main");
  AudioSystem* sys = t.engine->system<AudioSystem>();
  AudioSource* music = t.find("Music")->get_component<AudioSource>();
  t.run_frames(3);
  EXPECT_TRUE(late->awaiting_file());
  EXPECT_TRUE(music->is_playing());  // a looping clip plays until stopped, whatever its length

  EXPECT_FALSE(late->arrive({'n', 'o', 'p', 'e'}));  // not a sound file: still awaiting
  EXPECT_TRUE(late->awaiting_file());
  const std::string wav = test::silent_wav(4000);
  ASSERT_TRUE(late->arrive(std::vector<std::uint8_t>(wav.begin(), wav.end())));
  EXPECT_FALSE(late->awaiting_file());
  EXPECT_DOUBLE_EQ(late->length(), 0.5);
  sys->clip_arrived(*t.engine, *late);
  t.run_frames(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{
                           "start assets/sounds/late.wav 0.500000 loop",
                           "stop 1",
                           "start assets/sounds/late.wav 0.500000 loop",
                       }));
  EXPECT_TRUE(music->is_playing());
}

TEST(AudioSystem, HeadlessRunsOpenNoDevice) {
  test::TestEngine t;
  AudioSystem* sys = t.engine->system<AudioSystem>();
  ASSERT_NE(sys, nullptr);
  EXPECT_TRUE(sys->is_silent());
  EXPECT_TRUE(t.events_of("log").empty());
}

// openal-soft's null output mixes into nothing, so the real device code runs on any machine.
void use_null_output() { setenv("ALSOFT_DRIVERS", "null", 1); }

TEST(OpenAlAudioDevice, StartsStopsAndRecyclesVoices) {
  use_null_output();
  auto opened = OpenAlAudioDevice::open();
  if (!opened) GTEST_SKIP() << opened.message();
  auto& dev = static_cast<OpenAlAudioDevice&>(**opened);
  EXPECT_TRUE(dev.healthy()) << dev.fault();
  auto bytes = test::make_wav({2, 8000, 16, 1, false, false}, std::vector<float>(1600, 0.2f));
  auto clip = AudioClip::from_file_bytes("beep.wav", bytes);
  ASSERT_TRUE(clip);
  std::shared_ptr<const AudioClip> c = *clip;
  VoiceId a = dev.start(c, 0.5f, true);
  VoiceId b = dev.start(c, 1.0f, false);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(dev.voices_in_use(), 2);
  dev.stop(a);
  dev.stop(a);  // twice is harmless
  EXPECT_EQ(dev.voices_in_use(), 1);
  // More voices than sources: the oldest gives way.
  for (int i = 0; i < 40; ++i) EXPECT_NE(dev.start(c, 1.0f, true), 0u);
  EXPECT_EQ(dev.voices_in_use(), 32);
  // A clip with no samples (it cannot be decoded) gets no voice.
  auto empty = AudioClip::from_samples("empty", 1, 8000, {});
  EXPECT_EQ(dev.start(empty, 1.0f, false), 0u);
}

TEST(OpenAlAudioDevice, AWindowRunPlaysThroughItWithTheSameRules) {
  use_null_output();
  test::TestEngine t({}, false);
  install_audio(*t.engine, open_audio_device(*t.engine, false));
  AudioSystem* sys = t.engine->system<AudioSystem>();
  if (sys->is_silent()) GTEST_SKIP() << "no OpenAL output here";
  EXPECT_NE(sys->device_name().find("OpenAL"), std::string::npos);
  t.dir.write("assets/sounds/half.wav", test::silent_wav(4000));
  t.write_scenes({{"Main", R"({"objects": [{"name": "Speaker", "components": [
      {"type": "AudioSource", "fields": {"clip": "assets/sounds/half.wav"}}]}]})"}});
  t.start("Main");
  auto* src = t.find("Speaker")->get_component<AudioSource>();
  src->play();
  t.run_frames(29);
  EXPECT_TRUE(src->is_playing());
  t.run_frames(1);
  EXPECT_FALSE(src->is_playing());
}

std::vector<std::uint8_t> shipped_sound(const std::string& path) {
  NativeFileSystem files;
  auto bytes = files.read_file(std::string(KICKLINE_SOURCE_ROOT) + "/" + path);
  EXPECT_TRUE(bytes) << path;
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// Loading reads a clip's headers only, so a setup header the decoder refuses is found when the clip
// first plays: the clip keeps its length (the game's clock goes on as it would), and the fault is said
// once, naming the file.
TEST(OpenAlAudioDevice, AClipTheDecoderRefusesIsSaidOnceAtItsFirstPlay) {
  use_null_output();
  test::TestEngine t({}, false);
  install_audio(*t.engine, open_audio_device(*t.engine, false));
  AudioSystem* sys = t.engine->system<AudioSystem>();
  if (sys->is_silent()) GTEST_SKIP() << "no OpenAL output here";
  auto ogg = shipped_sound("tests/fixtures/audio/tone-mono-0.25s.ogg");
  const char setup[] = "\x05vorbis";
  auto header = std::search(ogg.begin(), ogg.end(), setup, setup + 7);
  ASSERT_NE(header, ogg.end());
  std::size_t at = static_cast<std::size_t>(header - ogg.begin()) + 8;  // the first codebook's sync pattern
  ogg[at] = 'X';
  const char capture[] = "OggS";
  std::size_t page = static_cast<std::size_t>(std::find_end(ogg.begin(), header, capture, capture + 4) - ogg.begin());
  std::size_t size = 27 + ogg[page + 26];
  for (std::size_t i = 0; i < ogg[page + 26]; ++i) size += ogg[page + 27 + i];
  for (std::size_t i = 22; i < 26; ++i) ogg[page + i] = 0;
  std::uint32_t crc = OggPages::crc(&ogg[page], size);
  for (std::size_t i = 0; i < 4; ++i) ogg[page + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
  t.dir.write("assets/sounds/bad_setup.ogg", std::string(ogg.begin(), ogg.end()));
  t.dir.write("assets/sounds/half.wav", test::silent_wav(4000));
  t.write_scenes({{"Main", R"({"objects": [{"name": "Speaker", "components": [
      {"type": "AudioSource", "fields": {"clip": "assets/sounds/bad_setup.ogg"}}]}]})"}});
  t.start("Main");
  auto* src = t.find("Speaker")->get_component<AudioSource>();
  ASSERT_TRUE(src->clip);
  EXPECT_NEAR(src->clip->length(), 0.25, 0.01);
  src->play();
  src->play_one_shot(*t.engine->assets().load<AudioClip>("assets/sounds/half.wav"));
  t.run_frames(1);
  src->play();
  EXPECT_TRUE(src->is_playing());
  auto warnings = t.events_of("log");
  ASSERT_EQ(warnings.size(), 1u);
  const std::string text = warnings[0].fields["text"].get<std::string>();
  EXPECT_NE(text.find("assets/sounds/bad_setup.ogg"), std::string::npos) << text;
  EXPECT_NE(text.find("decoder error"), std::string::npos) << text;
}

TEST(VorbisStream, PiecesAddUpToTheWholeDecodeAndRewindStartsOver) {
  const auto bytes = shipped_sound("assets/sounds/hits/hurt_punch.ogg");
  const std::vector<std::int16_t> whole = SoundFile::decode_ogg(bytes);
  ASSERT_FALSE(whole.empty());
  auto stream = VorbisStream::open(bytes);
  ASSERT_NE(stream, nullptr);
  const int ch = stream->channels();
  std::vector<std::int16_t> pieces, piece(1000 * static_cast<std::size_t>(ch));
  for (int got; (got = stream->read(piece.data(), 1000)) > 0;)
    pieces.insert(pieces.end(), piece.begin(), piece.begin() + got * ch);
  EXPECT_EQ(pieces, whole);
  EXPECT_EQ(stream->read(piece.data(), 1000), 0) << "nothing after the end";
  stream->rewind();
  ASSERT_EQ(stream->read(piece.data(), 1000), 1000);
  EXPECT_TRUE(std::equal(piece.begin(), piece.end(), whole.begin()));
  EXPECT_EQ(VorbisStream::open(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40)), nullptr);
}

TEST(OpenAlAudioDevice, LongClipsStreamInPiecesAndShortOnesDoNot) {
  use_null_output();
  auto opened = OpenAlAudioDevice::open();
  if (!opened) GTEST_SKIP() << opened.message();
  auto& dev = static_cast<OpenAlAudioDevice&>(**opened);
  auto music = AudioClip::from_file_bytes("menu_loop.ogg", shipped_sound("assets/sounds/music/menu_loop.ogg"));
  auto hurt = AudioClip::from_file_bytes("hurt_punch.ogg", shipped_sound("assets/sounds/hits/hurt_punch.ogg"));
  ASSERT_TRUE(music && hurt);
  ASSERT_TRUE((*music)->better_streamed());
  ASSERT_FALSE((*hurt)->better_streamed());
  VoiceId song = dev.start(*music, 1.0f, true);
  VoiceId hit = dev.start(*hurt, 1.0f, false);
  ASSERT_NE(song, 0u);
  ASSERT_NE(hit, 0u);
  EXPECT_EQ(dev.stream_buffers_queued(song), 4);
  EXPECT_EQ(dev.stream_buffers_queued(hit), 0);
  for (int i = 0; i < 5; ++i) dev.update();
  EXPECT_EQ(dev.stream_buffers_queued(song), 4) << "refilled as it plays";
  dev.stop(song);
  EXPECT_EQ(dev.stream_buffers_queued(song), 0);
  EXPECT_EQ(dev.voices_in_use(), 1);
}

}  // namespace
}  // namespace kl

