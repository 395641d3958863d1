// The real binary in a real window: a virtual display (Xvfb) with Mesa's software renderer,
// known scenes, known colours where they must be.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/native/NativeFileSystem.hpp"
#include "platform/core/AssetStore.hpp"
#include "platform/render/Texture.hpp"
#include "support/TestEngine.hpp"

namespace kl {
namespace {

const std::string kFixtures = std::string(KICKLINE_SOURCE_ROOT) + "/tests/fixtures/render";

struct ProcessResult {
  int exit_code = -1;
  std::string stderr_text;
};

ProcessResult run(const std::string& command, const test::TempDir& dir) {
  std::string err = dir.path() + "/stderr.txt";
  int status = std::system((command + " 2>" + err).c_str());
  ProcessResult r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.stderr_text = dir.read("stderr.txt");
  return r;
}

bool have_xvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Runs kickline under a virtual display of its own (a display number per test process, so that
// tests running side by side do not race for one); `env` ("NAME=value ...") is added to its environment.
ProcessResult run_in_window(const std::string& args, const test::TempDir& dir, const std::string& env = {}) {
  std::string display = std::to_string(100 + getpid() % 800);
  return run((env.empty() ? "" : "env " + env + " ") + "xvfb-run -a -n " + display + " -s \"-screen 0 1920x1080x24\" " +
                 KICKLINE_BINARY + " --root " + kFixtures + " --prefs " + dir.path() + "/prefs.json " + args,
             dir);
}

// A screenshot, decoded.
struct Picture {
  AssetRef<Texture> texture;
  Vec3 at(int x, int y) const {
    const auto& p = texture->pixels();
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture->width()) + static_cast<std::size_t>(x)) * 4;
    return Vec3(p[i], p[i + 1], p[i + 2]);
  }
};

Picture load_picture(const test::TempDir& dir, const std::string& file) {
  static NativeFileSystem files;
  AssetStore store(files, dir.path());
  store.register_loader(Texture::kKind, &Texture::load);
  auto t = store.load<Texture>(file);
  EXPECT_TRUE(t.is_ok()) << (t.is_ok() ? "" : t.message());
  return Picture{t.is_ok() ? *t : nullptr};
}

// Runs `args` in a window with a screenshot at its end and reads the picture back; an empty picture
// (and a failure) if the run or the file went wrong.
Picture screenshot_of(const std::string& args, const test::TempDir& dir, const std::string& env = {}) {
  ProcessResult r = run_in_window(args + " --screenshot " + dir.path() + "/shot.png", dir, env);
  EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
  EXPECT_EQ(r.stderr_text.find("program cache"), std::string::npos) << r.stderr_text;
  if (r.exit_code != 0) return Picture{};
  return load_picture(dir, "shot.png");
}

const char* const kNoXvfb = "xvfb-run is missing (Debian package xvfb): no virtual display for the screenshot test";

void expect_colour(const Picture& pic, int x, int y, Vec3 want, const char* what, float tolerance = 3.0f) {
  Vec3 got = pic.at(x, y);
  EXPECT_LE(glm::length(got - want), tolerance) << what << " at (" << x << ", " << y << "): got " << got.r << ", " << got.g << ", "
                                                << got.b << "; want " << want.r << ", " << want.g << ", " << want.b;
}

float brightness(Vec3 c) { return (c.r + c.g + c.b) / 3.0f; }

TEST(WindowScreenshotTest, KnownSceneDrawsKnownColoursWhereExpected) {
  if (!have_xvfb()) GTEST_SKIP() << kNoXvfb;
  test::TempDir dir;
  Picture pic = screenshot_of("--scene Pixels --size 1280x800", dir);
  ASSERT_TRUE(pic.texture);
  ASSERT_EQ(pic.texture->width(), 1280);
  ASSERT_EQ(pic.texture->height(), 800);
  // An orthographic camera of size 5: 16 x 10 world units over 1280 x 800 pixels, y up.
  expect_colour(pic, 450, 700, {0, 0, 255}, "the clear colour");
  expect_colour(pic, 200, 240, {255, 0, 0}, "the unlit red quad");
  expect_colour(pic, 1040, 240, {0, 255, 0}, "the unlit green quad");
  expect_colour(pic, 280, 240, {255, 128, 128}, "half-transparent white over red");
  expect_colour(pic, 360, 240, {128, 128, 255}, "half-transparent white over the clear colour");
  // The texture reads upright: its top-left quarter at the quad's top-left.
  expect_colour(pic, 600, 120, {255, 128, 0}, "texture, top-left quarter");
  expect_colour(pic, 680, 120, {0, 255, 255}, "texture, top-right quarter");
  expect_colour(pic, 600, 200, {128, 0, 255}, "texture, bottom-left quarter");
  expect_colour(pic, 680, 200, {255, 255, 255}, "texture, bottom-right quarter");
  // Offset (0, 0.5) and scale 0.5 pick the top-left cell of the sheet.
  expect_colour(pic, 812, 132, {255, 128, 0}, "sprite cell, near its top-left");
  expect_colour(pic, 868, 188, {255, 128, 0}, "sprite cell, near its bottom-right");
  expect_colour(pic, 1040, 560, {0, 0, 255}, "an object on a layer the camera culls");
  expect_colour(pic, 160, 560, {0, 0, 255}, "a quad turned away from the camera");
  expect_colour(pic, 360, 560, {255, 128, 0}, "a double-sided quad turned away from the camera");
  // Screen-space elements, placed in pixels from their anchors.
  expect_colour(pic, 70, 50, {255, 255, 0}, "screen image at the top-left");
  expect_colour(pic, 1185, 735, {255, 128, 0}, "textured screen image at the bottom-right, top-left quarter");
  expect_colour(pic, 1235, 765, {255, 255, 255}, "textured screen image at the bottom-right, bottom-right quarter");
  // The sun shines along +x: the sphere is bright on its left, dim on its right.
  float left = brightness(pic.at(560, 560)), right = brightness(pic.at(720, 560));
  EXPECT_GT(left, 150.0f);
  EXPECT_LT(right, 60.0f);
}

TEST(WindowScreenshotTest, AMirroredMeshShowsItsFrontNotItsInside) {
  if (!have_xvfb()) GTEST_SKIP() << kNoXvfb;
  test::TempDir dir;
  Picture pic = screenshot_of("--scene Mirror --size 1280x800", dir);
  ASSERT_TRUE(pic.texture);
  // Scale x = -1 turns the winding round: culling must turn with it.
  expect_colour(pic, 240, 240, {0, 255, 0}, "a mirrored quad facing the camera");
  expect_colour(pic, 560, 240, {0, 0, 255}, "a mirrored quad turned away from the camera");
  // The sun shines along +z, from behind the camera, with no ambient: only the faces toward the
  // camera are lit. A cube drawn inside out shows its far faces, dark.
  EXPECT_GT(brightness(pic.at(880, 480)), 200.0f) << "a cube under a mirrored parent shows its lit front";
  EXPECT_GT(brightness(pic.at(400, 600)), 200.0f) << "so does a plain cube";
}

TEST(WindowScreenshotTest, AdditiveItemsAddTheirLightAndAlphaOnesDrawnAfterThemStillBlend) {
  if (!have_xvfb()) GTEST_SKIP() << kNoXvfb;
  test::TempDir dir;
  Picture pic = screenshot_of("--scene Blend --size 1280x800", dir);
  ASSERT_TRUE(pic.texture);
  expect_colour(pic, 400, 400, {230, 128, 128}, "dark red added to grey: brighter than either");
  expect_colour(pic, 880, 400, {115, 64, 64}, "half-transparent dark red over grey, after the glow");
  expect_colour(pic, 400, 300, {128, 128, 128}, "the grey beside the glow");
}

TEST(WindowScreenshotTest, ShadowCastersDarkenTheFloorUnderThem) {
  if (!have_xvfb()) GTEST_SKIP() << kNoXvfb;
  test::TempDir dir;
  ProcessResult r = run_in_window("--scene Shadow --screenshot " + dir.path() + "/shot.png --screenshot-at 0.25 --trace " +
                                      dir.path() + "/trace.jsonl --dump-state " + dir.path() + "/state.json --set 'Pole#MeshRenderer.color=[1,0,0,1]'",
                                  dir);
  ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
  // A window run keeps the headless run's outputs: the trace, the state at exit, field overrides.
  std::string trace = dir.read("trace.jsonl");
  EXPECT_NE(trace.find("\"Shadow\""), std::string::npos) << trace;
  EXPECT_NE(dir.read("state.json").find("\"Pole\""), std::string::npos);
  EXPECT_EQ(r.stderr_text.find("matched no object"), std::string::npos) << r.stderr_text;
  Picture pic = load_picture(dir, "shot.png");
  ASSERT_TRUE(pic.texture);
  // Looking straight down at a white floor, 200 pixels per unit: the pole's top in the middle.
  expect_colour(pic, 640, 400, {255, 0, 0}, "the pole seen from above");
  expect_colour(pic, 1100, 400, {255, 255, 255}, "the floor far from the pole");
  for (Vec2 off : {Vec2(40, 0), Vec2(-40, 0), Vec2(0, 40), Vec2(0, -40)}) {
    Vec3 c = pic.at(640 + int(off.x), 400 + int(off.y));
    EXPECT_LT(brightness(c), 215.0f) << "the blob darkens the floor next to the pole";
    EXPECT_GT(brightness(c), 100.0f) << "but softly";
    EXPECT_LT(std::abs(c.r - c.g), 8.0f) << "in a neutral tone";
  }
  // Darkest in the middle, fading outward.
  EXPECT_LT(brightness(pic.at(700, 400)), brightness(pic.at(720, 400)));
  EXPECT_LT(brightness(pic.at(720, 400)), brightness(pic.at(680 + 60, 400)) + 0.5f);
  EXPECT_GT(brightness(pic.at(640 + 95, 400)), 240.0f) << "the blob ends near its radius";
}

TEST(WindowScreenshotTest, TheGuiServiceDrawsOverTheScene) {
  if (!have_xvfb()) GTEST_SKIP() << kNoXvfb;
  test::TempDir dir;
  Picture pic = screenshot_of("--scene Panels", dir);
  ASSERT_TRUE(pic.texture);
  // A panel image: a plain rectangle at its place of the 1280 x 800 canvas.
  expect_colour(pic, 300, 200, {0, 128, 255}, "panel image");
  expect_colour(pic, 95, 200, {0, 0, 0}, "left of the panel image");
  expect_colour(pic, 505, 200, {0, 0, 0}, "right of the panel image");
  // Panel text: yellow glyphs from the font atlas inside its rectangle, nothing of it outside.
  int inside = 0, outside = 0;
  for (int y = 380; y < 580; ++y)
    for (int x = 80; x < 920; ++x) {
      Vec3 c = pic.at(x, y);
      bool yellow = c.r > 200 && c.g > 200 && c.b < 60;
      bool in_rect = x >= 100 && x < 900 && y >= 400 && y < 560;
      (in_rect ? inside : outside) += yellow ? 1 : 0;
    }
  EXPECT_GT(inside, 3000) << "the title's glyphs";
  EXPECT_EQ(outside, 0);
}

// A launch takes the programs an earlier one linked from its cache folder, and they draw what a
// build from source draws; a damaged file, or one that belongs to another program, is refused and
// the program built from source and written anew.
TEST(WindowScreenshotTest, ProgramsKeptBetweenLaunchesDrawWhatTheirSourcesDraw) {
  if (!have_xvfb()) GTEST_SKIP() << kNoXvfb;
  test::TempDir dir;
  const std::string with_cache = "KICKLINE_PROGRAM_CACHE=" + dir.path() + "/programs";
  auto kept_files = [&] {
    std::vector<std::string> files;
    if (std::filesystem::exists(dir.path() + "/programs"))
      for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/programs"))
        files.push_back("programs/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
  };
  auto same_pixels = [](const Picture& a, const Picture& b) {
    return a.texture && b.texture && a.texture->pixels() == b.texture->pixels();
  };
  // Meshes, plain and textured, and the GUI's quads.
  const std::vector<std::string> scenes = {"--scene Pixels --size 1280x800", "--scene Panels --size 1280x800"};
  std::vector<Picture> from_source;
  for (const std::string& args : scenes) {
    from_source.push_back(screenshot_of(args, dir, "KICKLINE_PROGRAM_CACHE="));
    EXPECT_TRUE(same_pixels(from_source.back(), screenshot_of(args, dir, with_cache))) << args << ": built and kept";
  }
  const std::vector<std::string> files = kept_files();
  ASSERT_GE(files.size(), 2u) << "a file a program";
  for (const std::string& f : files) EXPECT_EQ(f.substr(f.size() - 4), ".bin") << "no partial file left: " << f;
  for (std::size_t i = 0; i < scenes.size(); ++i)
    EXPECT_TRUE(same_pixels(from_source[i], screenshot_of(scenes[i], dir, with_cache))) << scenes[i] << ": taken from the cache";

  // One file with a byte turned over, one with another program's bytes under its name.
  const std::string first_bytes = dir.read(files[0]), second_bytes = dir.read(files[1]);
  std::string flipped = first_bytes;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
  dir.write(files[0], flipped);
  dir.write(files[1], first_bytes);
  for (std::size_t i = 0; i < scenes.size(); ++i)
    EXPECT_TRUE(same_pixels(from_source[i], screenshot_of(scenes[i], dir, with_cache))) << scenes[i] << ": damaged files unused";
  EXPECT_TRUE(dir.read(files[0]) == first_bytes) << "written anew";
  EXPECT_TRUE(dir.read(files[1]) == second_bytes) << "written anew";
}

TEST(WindowScreenshotTest, WithoutADisplayKicklineSaysSoInOneLine) {
  test::TempDir dir;
  ProcessResult r = run(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + KICKLINE_BINARY + " --root " + kFixtures + " --prefs " + dir.path() +
                  "/prefs.json --scene Pixels",
              dir);
  EXPECT_EQ(r.exit_code, 1);
  ASSERT_FALSE(r.stderr_text.empty());
  EXPECT_EQ(r.stderr_text.find('\n'), r.stderr_text.size() - 1) << "one line: " << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("display"), std::string::npos) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find("--headless"), std::string::npos) << r.stderr_text;
}

TEST(WindowScreenshotTest, MultisampleSmoothsEdgesOnlyWhenAskedAndLeavesFlatAreasAlone) {
  if (!have_xvfb()) GTEST_SKIP() << kNoXvfb;
  test::TempDir off_dir, on_dir;
  Picture off = screenshot_of("--scene Pixels --size 1280x800 --multisample 0", off_dir);
  Picture on = screenshot_of("--scene Pixels --size 1280x800 --multisample 4", on_dir);
  ASSERT_TRUE(off.texture);
  ASSERT_TRUE(on.texture);
  // Around the sphere: smoothed edges blend into the clear colour, the flat inside stays as it was.
  int differing = 0, region = 0;
  for (int x = 440; x < 840; ++x)
    for (int y = 440; y < 680; ++y, ++region)
      if (glm::length(off.at(x, y) - on.at(x, y)) > 3.0f) ++differing;
  EXPECT_GT(differing, 0) << "--multisample 4 smooths the sphere's outline";
  EXPECT_LT(differing, region / 10) << "only the edges change";
  expect_colour(off, 200, 240, {255, 0, 0}, "the red quad without samples");
  expect_colour(on, 200, 240, {255, 0, 0}, "the red quad with samples");
  expect_colour(off, 450, 700, {0, 0, 255}, "the clear colour without samples");
}

TEST(WindowScreenshotTest, MultisampleNeedsAWindowAndACountItCanUse) {
  test::TempDir dir;
  for (const char* args : {"--headless --scene Pixels --frames 1 --multisample 4", "--scene Pixels --multisample 17",
                           "--scene Pixels --multisample many"}) {
    ProcessResult r = run(std::string(KICKLINE_BINARY) + " --root " + kFixtures + " " + args, dir);
    EXPECT_EQ(r.exit_code, 2) << args;
    EXPECT_NE(r.stderr_text.find("--multisample"), std::string::npos) << args << ": " << r.stderr_text;
  }
}

TEST(WindowScreenshotTest, ScreenshotsNeedAWindow) {
  test::TempDir dir;
  ProcessResult r = run(std::string(KICKLINE_BINARY) + " --headless --root " + kFixtures + " --scene Pixels --screenshot " + dir.path() + "/x.png", dir);
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.stderr_text.find("--screenshot"), std::string::npos) << r.stderr_text;
  ProcessResult at_alone = run(std::string(KICKLINE_BINARY) + " --headless --root " + kFixtures + " --screenshot-at 2", dir);
  EXPECT_EQ(at_alone.exit_code, 2) << "--screenshot-at without --screenshot";
}

TEST(WindowScreenshotTest, AWindowRunStopsAfterTheFramesItWasGiven) {
  if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb): no virtual display";
  test::TempDir dir;
  ProcessResult r = run_in_window("--scene Pixels --frames 3 --trace " + dir.path() + "/trace.jsonl", dir);
  ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
  EXPECT_NE(dir.read("trace.jsonl").find("\"scene\""), std::string::npos) << "the trace is written out at the end";
  // Only the frame count has a window meaning; a time limit and a screenshot's own stop do not mix.
  for (const char* args : {"--scene Pixels --seconds 1", "--scene Pixels --frames 1 --screenshot x.png"}) {
    ProcessResult refused = run(std::string(KICKLINE_BINARY) + " --root " + kFixtures + " " + args, dir);
    EXPECT_EQ(refused.exit_code, 2) << args;
  }
}

}  // namespace
}  // namespace kl
