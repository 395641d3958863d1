// A window run that stops after --frames ends the process without tearing everything down; it
// must still leave every write behind as an orderly end does. The game's binary ends quickly, the
// fixture binary (the same run_app) tears down: the same run in both leaves the same store, trace
// and a whole dump, but for the times of a window's clock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

#include "support/TestEngine.hpp"

namespace kl {
namespace {

bool have_xvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

int run_in_window(const std::string& binary, const std::string& args, const std::string& out_dir) {
  std::string display = std::to_string(100 + getpid() % 800);
  std::string command = "xvfb-run -a -n " + display + " -s \"-screen 0 1920x1080x24\" " + binary + " --root " +
                        KICKLINE_SOURCE_ROOT + " --prefs " + out_dir + "/prefs.json --trace " + out_dir +
                        "/trace.jsonl --dump-state " + out_dir + "/state.json " + args + " 2>" + out_dir + "/stderr.txt";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The wall clock's readings out of a trace or a dump.
std::string without_times(const std::string& text) {
  return std::regex_replace(text, std::regex(R"re("(time|unscaled_time|real_time|delta_time)": ?[-0-9.e]+)re"), "\"$1\":T");
}

TEST(QuickExit, AWindowRunLeavesTheSameStoreTraceAndDumpAsAnOrderlyEnd) {
  if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
  test::TempDir dir;
  // The consent dialog's "I Agree", released in the last frame: a store write that the exit must keep.
  dir.write("agree.txt", "0 click 845 568\n");
  const std::string args = "--scene Main --frames 2 --input " + dir.path() + "/agree.txt";
  for (const char* which : {"quick", "orderly"}) {
    std::filesystem::create_directories(dir.path() + "/" + which);
    const std::string binary = std::string(which) == "quick" ? KICKLINE_BINARY : KICKLINE_FIXTURE_BINARY;
    EXPECT_EQ(run_in_window(binary, args, dir.path() + "/" + which), 0) << dir.read(std::string(which) + "/stderr.txt");
  }
  const std::string store = dir.read("quick/prefs.json");
  EXPECT_NE(store.find("\"PolicyCheckDB\": 1"), std::string::npos) << store;
  EXPECT_EQ(store, dir.read("orderly/prefs.json"));
  const std::string trace = dir.read("quick/trace.jsonl");
  EXPECT_NE(trace.find("\"key\":\"PolicyCheckDB\""), std::string::npos);
  EXPECT_EQ(without_times(trace), without_times(dir.read("orderly/trace.jsonl")));
  // (The dump follows the clock too: a turning hero. It must be there, whole.)
  const std::string state = dir.read("quick/state.json");
  EXPECT_NE(state.find("\"name\": \"Main\""), std::string::npos);
  EXPECT_EQ(state.substr(state.size() - 2), "}\n");
}

}  // namespace
}  // namespace kl
