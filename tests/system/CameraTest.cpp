// The device camera: a live texture when a camera delivers, a still test card otherwise.
#include <gtest/gtest.h>

#include "platform/backend/native/V4l2Camera.hpp"
#include "platform/backend/native/YuyvPicture.hpp"
#include "platform/system.hpp"
#include "platform/system/HeadlessOs.hpp"
#include "platform/system/TestCard.hpp"
#include "platform/wiring.hpp"
#include "support/TestEngine.hpp"

namespace kl {
namespace {

// A camera that hands out the pictures it is given, or fails when told.
class ScriptedStream : public CameraStream {
 public:
  // The test's end of the stream. Pictures leave from the front, one for each read, and both
  // members may be changed after the stream is open.
  struct Script {
    std::vector<std::vector<std::uint8_t>> pictures;
    std::string fault;
  };
  explicit ScriptedStream(Script& s) : s_(s) {}
  bool read_frame(std::vector<std::uint8_t>& rgba, int& w, int& h) override {
    // An empty queue means no new picture yet, which is not a failure; failure is reported
    // separately through fault().
    if (s_.pictures.empty()) return false;
    rgba = s_.pictures.front();
    s_.pictures.erase(s_.pictures.begin());
    // The size is fixed, so each scripted picture must hold 2 x 1 x 4 = 8 bytes.
    w = 2, h = 1;
    return true;
  }
  std::string fault() const override { return s_.fault; }

 private:
  // Refers to the script inside ScriptedOs, which must therefore outlive the stream.
  Script& s_;
};

class ScriptedOs : public HeadlessOs {
 public:
  std::vector<CameraDevice> list_cameras() override { return devices; }
  Result<std::unique_ptr<CameraStream>> open_camera(const CameraDevice& d, int w, int h, int fps) override {
    // Recorded before the refusal, so a refused attempt still shows up in the list.
    asked.push_back(d.id + " " + std::to_string(w) + "x" + std::to_string(h) + "@" + std::to_string(fps));
    if (refuse) return Error{d.id + ": Permission denied"};
    return std::unique_ptr<CameraStream>(std::make_unique<ScriptedStream>(script));
  }
  std::vector<CameraDevice> devices;
  std::vector<std::string> asked;
  bool refuse = false;
  ScriptedStream::Script script;
};

// An engine built without the standard services, so the scripted system is the one that camera
// calls reach.
struct Rig {
  Rig() : t({}, false) {
    auto o = std::make_unique<ScriptedOs>();
    // The plain pointer is taken before the move hands ownership to the service; it stays usable
    // only while the engine keeps that service.
    os = o.get();
    t.engine->add_system(std::make_unique<SystemService>(std::move(o)));
  }
  std::size_t logs() const { return t.events_of("log").size(); }
  test::TestEngine t;
  ScriptedOs* os;
};

void expect_test_card(const CameraFeed& feed, int w, int h) {
  EXPECT_FALSE(feed.is_live());
  // A failed ASSERT leaves just this helper, which is enough to keep the lines below from
  // dereferencing a null texture.
  ASSERT_TRUE(feed.texture());
  EXPECT_EQ(feed.texture()->width(), w);
  EXPECT_EQ(feed.texture()->height(), h);
  EXPECT_EQ(feed.texture()->pixels(), TestCard::make(w, h));
}

TEST(Camera, WithoutACameraOrHeadlessATestCardAndOneLogLine) {
  test::TestEngine headless;
  EXPECT_TRUE(list_cameras(*headless.engine).empty());
  auto feed = open_camera(*headless.engine, "", 400, 300, 12);
  expect_test_card(*feed, 400, 300);
  EXPECT_EQ(feed->device_name(), "");
  // Extra frames show that the message is not repeated while the card stays up.
  headless.run_frames(3);
  EXPECT_EQ(headless.events_of("log").size(), 1u);

  Rig none;
  expect_test_card(*open_camera(*none.t.engine, "", 400, 300, 12), 400, 300);
  EXPECT_EQ(none.logs(), 1u);
}

TEST(Camera, ARefusalOrAnUnknownNameGivesTheTestCardAndSaysWhy) {
  Rig rig;
  rig.os->devices = {{"Front", "/dev/video0"}, {"Back", "/dev/video2"}};
  rig.os->refuse = true;
  expect_test_card(*open_camera(*rig.t.engine, "", 400, 300, 12), 400, 300);
  expect_test_card(*open_camera(*rig.t.engine, "Side", 64, 48, 12), 64, 48);
  // The empty name picked the first device. "Side" matches no device, so it was turned down before
  // any open was tried and adds no entry.
  EXPECT_EQ(rig.os->asked, (std::vector<std::string>{"/dev/video0 400x300@12"}));
  auto logs = rig.t.events_of("log");
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].fields["text"].get<std::string>().find("Permission denied"), std::string::npos);
  EXPECT_NE(logs[1].fields["text"].get<std::string>().find("Side"), std::string::npos);
}

TEST(Camera, ALiveFeedReplacesItsPicturesEachFrameUntilTheCameraFails) {
  Rig rig;
  rig.os->devices = {{"Front", "/dev/video0"}, {"Back", "/dev/video2"}};
  auto feed = open_camera(*rig.t.engine, "Back", 2, 1, 12);
  ASSERT_TRUE(feed->is_live());
  EXPECT_EQ(feed->device_name(), "Back");
  EXPECT_EQ(rig.os->asked, (std::vector<std::string>{"/dev/video2 2x1@12"}));
  // Held from before the first picture: the checks below go through this handle, so they prove
  // that pictures are replaced inside one texture.
  AssetRef<Texture> tex = feed->texture();
  const std::vector<std::uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255};
  const std::vector<std::uint8_t> blue = {0, 0, 255, 255, 0, 0, 255, 255};
  rig.os->script.pictures = {red, blue};
  rig.t.run_frames(1);
  EXPECT_EQ(tex->pixels(), red);
  const auto version = tex->version();
  rig.t.run_frames(1);
  EXPECT_EQ(tex->pixels(), blue);
  // The version has to grow with new pixels, since the texture object itself stays the same.
  EXPECT_GT(tex->version(), version);
  rig.t.run_frames(1);  // nothing new: the picture stays
  EXPECT_EQ(tex->pixels(), blue);
  EXPECT_EQ(rig.logs(), 0u);

  rig.os->script.fault = "unplugged";
  // The queue is already empty, so the fault alone ends the feed. Three frames but a single log
  // line show that it is reported once.
  rig.t.run_frames(3);
  EXPECT_FALSE(feed->is_live());
  EXPECT_EQ(feed->texture(), tex);  // the same texture, now showing the card
  EXPECT_EQ(tex->pixels(), TestCard::make(2, 1));
  EXPECT_EQ(rig.logs(), 1u);
}

TEST(YuyvPicture, ConvertsStudioRangeColoursAndHonoursTheRowStride) {
  // Two rows of two pixels, each row padded to 6 bytes: black|white, then red|red.
  const std::vector<std::uint8_t> yuyv = {16, 128, 235, 128, 9, 9, 81, 90, 81, 240, 9, 9};
  std::vector<std::uint8_t> rgba;
  // With a stride of 6 the second row starts at byte 6, value 81. Taking the width alone, 2 x 2 =
  // 4 bytes, would start it on the padding.
  YuyvPicture::to_rgba(yuyv.data(), 2, 2, 6, rgba);
  ASSERT_EQ(rgba.size(), 16u);
  // Colours may be off by 2 to allow for rounding in the conversion; alpha must be exactly 255.
  auto near = [&](std::size_t px, int r, int g, int b) {
    EXPECT_NEAR(rgba[px * 4 + 0], r, 2) << "pixel " << px;
    EXPECT_NEAR(rgba[px * 4 + 1], g, 2) << "pixel " << px;
    EXPECT_NEAR(rgba[px * 4 + 2], b, 2) << "pixel " << px;
    EXPECT_EQ(rgba[px * 4 + 3], 255);
  };
  near(0, 0, 0, 0);
  near(1, 255, 255, 255);
  // Worked for red: 1.164 x (81 - 16) + 1.596 x (240 - 128) is about 254, within the tolerance of
  // 255.
  near(2, 255, 0, 0);
  near(3, 255, 0, 0);
}

TEST(V4l2Camera, FilesThatAreNotCamerasAreRefusedByName) {
  // One path exists but is no camera, the other does not exist; both must fail with the path in
  // the message.
  for (const char* path : {"/dev/null", "/nonexistent/video9"}) {
    auto cam = V4l2Camera::open(path, 400, 300, 12);
    ASSERT_FALSE(cam) << path;
    EXPECT_NE(cam.message().find(path), std::string::npos) << cam.message();
  }
  // rfind from position 0 is a prefix test. On a machine without cameras the list is empty and the
  // loop checks nothing.
  for (const CameraDevice& d : V4l2Camera::list()) EXPECT_EQ(d.id.rfind("/dev/video", 0), 0u) << d.id;
}

}  // namespace
}  // namespace kl
