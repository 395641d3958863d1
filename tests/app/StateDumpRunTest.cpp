// The state dump of a real fight: a state machine's parameters and states beside its fields.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/GameRun.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

TEST(StateDumpRun, AStateMachineShowsItsParametersAndTheStateOfEachLayer) {
  TempDir dir;
  dir.write("walk.txt", "2.0 key down D\n");  // walking when the run ends
  GameRun r = run_headless("--scene Levela0 --seconds 3 --prefs " + dir.path() + "/prefs.json --input " +
                           dir.path() + "/walk.txt --dump-state " + dir.path() + "/state.json");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  auto state = nlohmann::json::parse(std::ifstream(dir.path() + "/state.json"));
  const nlohmann::json* live = nullptr;
  int animators = 0;
  for (auto& o : state["objects"])
    for (auto& c : o["components"])
      if (c["type"] == "Animator") {
        ++animators;
        ASSERT_TRUE(c.contains("live")) << o["path"];
        if (std::string(o["path"]).rfind("Fighters/Player/", 0) == 0) live = &c["live"];
      } else if (c["type"] == "LegacyAnimation") {
        ASSERT_TRUE(c["live"]["clips"].is_array()) << o["path"];  // legacy clip players show their mix
      } else {
        EXPECT_FALSE(c.contains("live")) << o["path"] << " " << c["type"];
      }
  ASSERT_GE(animators, 2);
  ASSERT_NE(live, nullptr);
  EXPECT_EQ((*live)["parameters"]["AnimNum"], 9);              // an int as a number
  EXPECT_TRUE((*live)["parameters"]["Skip"].is_boolean());    // a bool as a boolean
  EXPECT_TRUE((*live)["parameters"]["ColliderHeight"].is_number_float());
  ASSERT_GE((*live)["states"].size(), 1u);
  EXPECT_EQ((*live)["states"][0], "Base Layer.Walk");
}

}  // namespace
}  // namespace kl::test
