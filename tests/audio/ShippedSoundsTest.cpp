// Every sound the game ships loads as a clip whose decoded samples agree with its header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio.hpp"

namespace kl {
namespace {

TEST(ShippedSounds, EveryFileUnderAssetsSoundsLoadsAndDecodes) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(KICKLINE_SOURCE_ROOT) / "assets" / "sounds";
  // A checkout without the sounds folder reports a skip rather than a failure.
  if (!fs::exists(root)) GTEST_SKIP() << "no sounds in this tree";
  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && (e.path().extension() == ".ogg" || e.path().extension() == ".wav")) files.push_back(e.path());
  // Directory iteration has no promised order, and the ASSERT below ends the test at the first
  // file that fails to load, so sorting makes that the same file on each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    SCOPED_TRACE(p.string());
    std::ifstream f(p, std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(f), {});
    auto clip = AudioClip::from_file_bytes(fs::relative(p, KICKLINE_SOURCE_ROOT).string(), std::move(bytes));
    // A failed load has to end the test here, because the lines below dereference the clip.
    ASSERT_TRUE(clip) << clip.message();
    EXPECT_GT((*clip)->length(), 0.0);
    // Samples are counted per channel: 4000 stereo frames must decode to 8000 values.
    EXPECT_EQ(static_cast<std::int64_t>((*clip)->samples().size()), (*clip)->frames() * (*clip)->channels());
  }
}

}  // namespace
}  // namespace kl
