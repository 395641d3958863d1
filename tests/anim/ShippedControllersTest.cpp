// The game's own state machine files, each on a hero with the clip library its scenes give it: every
// state's clip is in that library (the scene load refuses a missing one), the file declares only the
// parameters its fighter's code writes or reads, and the inputs that code writes lead to the states
// and tags the code tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "anim/AnimTestSupport.hpp"

namespace kl::test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(KICKLINE_SOURCE_ROOT) / "assets";

// One input and what should play after it: `set` is "Name=value" (empty: none), applied before
// `frames` frames run; `expect` is a state's full name, or "#Tag" for a tag.
struct Step {
  std::string set;
  int frames;
  std::string expect;
};

struct ShippedController {
  const char* file;
  const char* library;
  std::set<std::string> parameters;  // the only names the file may declare
  std::vector<Step> script;
};

const std::set<std::string> kFighterParameters = {"AnimNum", "Skip", "Die", "Win", "cancel", "ColliderHeight",
                                                  "ColliderCenter"};
std::set<std::string> with(std::set<std::string> names, const std::string& more) {
  names.insert(more);
  return names;
}

// A played-once move: asked for, it plays; with the code back at 1 it ends in the idle (the
// longest, the jump, within two seconds).
std::vector<Step> code_leads_to(int code, const char* expect) {
  return {{"AnimNum=" + std::to_string(code), 10, expect}, {"AnimNum=1", 120, "Base Layer.Idle"}};
}

// `look_frames`: how long the opening look-around lasts once "Skip" is raised (0: it ends at once).
std::vector<Step> fighter_script(const std::vector<std::pair<int, const char*>>& codes, int look_frames = 0) {
  std::vector<Step> out = {{"", 2, "Base Layer.Ready"}};
  if (look_frames > 0) {
    // Walking in waits for the look-around; nothing else is asked meanwhile.
    out.push_back({"Skip=true", look_frames - 10, "Base Layer.Ready"});
    out.push_back({"AnimNum=9", 2, "Base Layer.Ready"});
    out.push_back({"AnimNum=1", 30, "Base Layer.Idle"});
  } else {
    out.push_back({"Skip=true", 20, "Base Layer.Idle"});
  }
  for (const auto& [code, expect] : codes) {
    auto s = code_leads_to(code, expect);
    out.insert(out.end(), s.begin(), s.end());
  }
  return out;
}

const std::vector<ShippedController>& controllers() {
  static const std::vector<ShippedController> rows = {
      // The player's fighter and the practice fighter: every code either of them writes.
      {"player.json", "fighter_moves.glb", with(kFighterParameters, "SpecialReady"),
       fighter_script({{3, "#Hit"}, {4, "#Hit"}, {5, "#Hit"}, {7, "#Attack"}, {8, "#Attack"},
                       {9, "Base Layer.Walk"}, {10, "Base Layer.Jump"}, {12, "Base Layer.walkBackward"},
                       {13, "Base Layer.Crouch"}, {14, "#Attack"}, {15, "#Attack"}, {16, "#Attack"},
                       {17, "#Attack"}, {18, "#Block"}, {19, "#Block"}, {20, "#Block"}, {21, "#Attack"},
                       {22, "#Attack"}})},
      {"opponent.json", "fighter_moves.glb", kFighterParameters,
       fighter_script({{3, "#Hit"}, {4, "#Hit"}, {5, "#Hit"}, {6, "#Attack"}, {7, "#Attack"}, {8, "#Attack"},
                       {9, "Base Layer.Walk"}, {12, "Base Layer.walkBackward"}, {13, "#Attack"},
                       {15, "#Attack"}, {16, "#Attack"}, {17, "#Attack"}, {18, "Base Layer.SpecialAttack1"},
                       {22, "#Attack"}},
                      144)},  // 0.8 of the 3 s look-around
      // The bool-driven controller never resets its walk codes nor "GetHitting": the machine does,
      // so a walk with nobody writing its code again ends after a round, and the same hit reacts twice.
      {"player_bools.json", "fighter_moves.glb",
       {"AnimNum", "Skip", "Die", "Celebrate", "Punching", "Kick", "Block", "GetHitting", "cancel"},
       {{"Skip=true", 20, "Base Layer.Idle"},
        {"Punching=true", 2, "#Attack"},
        {"Punching=false", 50, "Base Layer.Idle"},
        {"Kick=true", 2, "#Attack"},
        {"Kick=false", 60, "Base Layer.Idle"},
        {"Block=true", 2, "#Block"},
        {"Block=false", 10, "Base Layer.Idle"},
        {"AnimNum=9", 10, "Base Layer.WalkFW"},
        {"", 120, "Base Layer.Idle"},
        {"AnimNum=10", 10, "Base Layer.WalkBW"},
        {"", 120, "Base Layer.Idle"},
        {"AnimNum=3", 2, "#Hit"},
        {"GetHitting=true", 40, "Base Layer.GetHitting3"},
        {"", 120, "Base Layer.Idle"},
        {"AnimNum=3", 2, "#Hit"},
        {"", 130, "Base Layer.Idle"},
        {"AnimNum=5", 2, "#Hit"},
        {"", 130, "Base Layer.Idle"},
        {"Celebrate=true", 20, "Base Layer.Celebrate"}}},
      // The showcase's demo fighter: buttons raise their bool for one step, sliders pick the variant.
      {"demo_fighter.json", "showcase_moves.glb",
       {"Speed", "Direction", "RandomPunch", "RandomKick", "RandomBlock", "RandomGetHit", "RandomDie", "RandomIdle",
        "RandomDodge", "Punching", "Kicking", "Blocking", "GetHitting", "Dying", "Submission", "Clinch", "Celebrate",
        "Dodge"},
       {{"", 2, "Base Layer.Idle"},
        {"RandomPunch=2", 0, "Base Layer.Idle"},
        {"Punching=true", 1, "Base Layer.Idle"},
        {"Punching=false", 10, "Base Layer.Punch3"},
        {"", 60, "Base Layer.Idle"},
        {"RandomKick=4", 0, "Base Layer.Idle"},
        {"Kicking=true", 1, "Base Layer.Idle"},
        {"Kicking=false", 10, "Base Layer.Kick5"},
        {"", 60, "Base Layer.Idle"},
        {"Dodge=true", 1, "Base Layer.Idle"},
        {"Dodge=false", 10, "Base Layer.Dodge1"},
        {"", 60, "Base Layer.Idle"},
        {"Speed=1", 20, "Base Layer.WalkForward"},
        {"Direction=-1", 20, "Base Layer.WalkLeft"},
        {"Direction=0", 20, "Base Layer.WalkForward"},
        {"Speed=-1", 20, "Base Layer.WalkBackward"},
        {"Speed=0", 20, "Base Layer.Idle"},
        {"RandomIdle=1", 30, "Base Layer.IdleBounce"},
        {"RandomDie=2", 0, "Base Layer.IdleBounce"},
        {"Dying=true", 1, "Base Layer.IdleBounce"},
        {"Dying=false", 30, "Base Layer.Die3"},
        {"GetHitting=true", 1, "Base Layer.Die3"},
        {"GetHitting=false", 30, "Base Layer.Die3"}}},
      {"menu_hero.json", "fighter_moves.glb", {"select"}, {{"", 2, "Base Layer.Idle"}}},
  };
  return rows;
}

class ShippedControllersTest : public AnimTest {
 protected:
  void SetUp() override {
    if (!fs::exists(kAssets / "anim")) GTEST_SKIP() << "no assets/anim yet";
    for (const char* folder : {"models", "anim"}) {
      fs::create_directories(fs::path(t.dir.path()) / "assets" / folder);
      fs::copy(kAssets / folder, fs::path(t.dir.path()) / "assets" / folder, fs::copy_options::recursive);
    }
  }

  void apply(Animator& a, const AnimatorController& c, const std::string& set) {
    if (set.empty()) return;
    auto eq = set.find('=');
    std::string name = set.substr(0, eq), value = set.substr(eq + 1);
    int index = c.find_parameter(name);
    ASSERT_GE(index, 0) << name;
    switch (c.parameters[static_cast<std::size_t>(index)].type) {
      case ParameterType::integer: a.set_int(name, std::stoi(value)); break;
      case ParameterType::boolean: a.set_bool(name, value == "true"); break;
      case ParameterType::real: a.set_float(name, std::stof(value)); break;
    }
  }
};

TEST_F(ShippedControllersTest, EveryFileLoadsWithItsLibraryAndLeadsEachInputToItsState) {
  for (const ShippedController& row : controllers()) {
    SCOPED_TRACE(row.file);
    std::string scene = std::string("S_") + fs::path(row.file).stem().string();
    t.write_scenes({{scene, std::string(R"({"objects": [{"name": "Bot", "components": [
        {"type": "SkinnedModel", "fields": {"model": "assets/models/heroes/takio.glb",
          "clip_library": ["assets/models/clips/)") + row.library + R"("]}},
        {"type": "Animator", "fields": {"controller": "assets/anim/)" + row.file + R"("}}]}]})"}});
    Status s = t.engine->scenes().load_now(scene);
    ASSERT_TRUE(s.is_ok()) << s.message();
    auto* anim = get<Animator>("Bot");
    ASSERT_NE(anim, nullptr);
    const AnimatorController& c = *anim->controller;
    for (const AnimatorParameter& p : c.parameters) EXPECT_TRUE(row.parameters.count(p.name)) << p.name;
    int at = 0;
    for (const Step& st : row.script) {
      apply(*anim, c, st.set);
      step(st.frames);
      LayerState now = anim->current_state(0);
      if (st.expect[0] == '#')
        EXPECT_TRUE(now.is_tag(st.expect.substr(1))) << "step " << at << " (" << st.set << "): " << now.full_name();
      else
        EXPECT_EQ(now.full_name(), st.expect) << "step " << at << " (" << st.set << ")";
      ++at;
    }
    EXPECT_TRUE(warnings().empty()) << warnings().front();
  }
}

}  // namespace
}  // namespace kl::test
