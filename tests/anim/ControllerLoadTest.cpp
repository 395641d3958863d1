// Reading state machine files: the documented example, and every fault a file must be refused for
// with its file, layer, state and field named.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "anim/AnimTestSupport.hpp"
#include "anim/FighterFixture.hpp"
#include "support/CaseName.hpp"

namespace kl::test {
namespace {

// Reads from the source tree, not from the directory that write() fills. A file that cannot be
// opened gives an empty string and no error here, so the caller's own assertions have to catch it.
std::string read_source_file(const std::string& relative) {
  std::ifstream f(std::string(KICKLINE_SOURCE_ROOT) + "/" + relative);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class ControllerLoadTest : public AnimTest {
 protected:
  // Goes through the engine's asset service, so a test meets the same parsing and checks as a
  // loaded asset. The default name is why the fault table expects "assets/anim/c.json" in its
  // messages.
  Result<AssetRef<AnimatorController>> load_controller(const std::string& text, const std::string& name = "c") {
    std::string path = "assets/anim/" + name + ".json";
    write(path, text);
    return t.engine->assets().load<AnimatorController>(path);
  }
};

// The indices below follow the order of layers and states in the fixture: states[3] is Punch and
// Arms.states[1] is Guard. Reordering that file breaks this test even when the controller still
// means the same.
TEST_F(ControllerLoadTest, TheDocumentedExampleLoadsAndMatchesTheDocs) {
  std::string text = read_source_file("tests/fixtures/anim/fighter_controller.json");
  auto c = load_controller(text);
  ASSERT_TRUE(c.is_ok()) << c.message();
  // One star opens the Result, the other the asset reference, so this must come after the is_ok()
  // assertion.
  const AnimatorController& ctl = **c;
  ASSERT_EQ(ctl.layers.size(), 2u);
  EXPECT_EQ(ctl.layers[0].name, "Base Layer");
  EXPECT_EQ(ctl.layers[0].states[3].full_name, "Base Layer.Punch");
  EXPECT_EQ(ctl.layers[1].states[1].full_name, "Arms.Guard");
  EXPECT_EQ(ctl.layers[1].weight, 0.0f);
  // "next" is the state's last transition: at the clip's end, no condition.
  const AnimatorTransition& next = ctl.layers[0].states[3].transitions.back();
  // The target is compared with a lookup by name, so this check does not depend on where Idle
  // stands in the list.
  EXPECT_EQ(next.to, ctl.find_state(0, "Idle"));
  EXPECT_TRUE(next.has_exit_time);
  EXPECT_TRUE(next.conditions.empty());
  EXPECT_EQ(ctl.parameters[ctl.find_parameter("ColliderHeight")].default_float, 2.0f);

  // The example printed in docs/anim/controllers.md is this very file.
  std::string doc = read_source_file("docs/anim/controllers.md");
  // The inner search skips JSON blocks printed before the heading. If the heading is missing it
  // returns npos, the outer search then finds nothing either, and the one assertion below covers
  // both cases.
  std::size_t at = doc.find("```json", doc.find("## An example"));
  ASSERT_NE(at, std::string::npos);
  // The block starts after the newline that ends the fence line: with the fence at 100, its seven
  // characters put the newline at 107 and the start at 108.
  std::size_t start = doc.find('\n', at) + 1;
  std::string block = doc.substr(start, doc.find("```", start) - start);
  // Compared as parsed values, so indentation and line breaks may differ between the document and
  // the fixture.
  EXPECT_EQ(Json::parse(block), Json::parse(text));
}

// One row of the fault table: a label, the complete text of a controller file, and fragments that
// must all occur in the error message. The order of the fragments is not checked.
struct BadController {
  const char* what;
  const char* text;
  std::vector<const char*> message_parts;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadController. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadController& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from AnimTest.
class ControllerFaultTest : public ControllerLoadTest, public ::testing::WithParamInterface<BadController> {};

// gtest builds a new fixture for each row, so all rows can write the same c.json without meeting a
// controller loaded by an earlier one.
TEST_P(ControllerFaultTest, IsRefusedNamingFileStateAndField) {
  auto c = load_controller(GetParam().text);
  ASSERT_FALSE(c.is_ok()) << GetParam().what;
  // Matching fragments leaves the wording between them free to change, while the names a reader
  // needs to find the fault stay pinned.
  for (const char* part : GetParam().message_parts) EXPECT_NE(c.message().find(part), std::string::npos) << c.message();
}

// Wraps state objects in an otherwise valid file with one int, one float and one bool parameter,
// so that the fault lies in the argument. The argument must be a string literal, because the
// pieces are joined by literal concatenation. The layer has no name, yet messages call it 'Base
// Layer'.
#define STATES(s) "{\"parameters\": [{\"name\": \"AnimNum\", \"type\": \"int\"}, {\"name\": \"Speed\", \"type\": \"float\"}," \
                  " {\"name\": \"Die\", \"type\": \"bool\"}], \"layers\": [{\"states\": [" s "]}]}"

// Rows whose fault lies in the parameters, the layers or the JSON syntax spell out the whole file;
// the others use STATES. In the first row the stray brace is on the second line of the text, hence
// ":2:". gtest needs unique test names within a suite, so give a new row a label of its own.
INSTANTIATE_TEST_SUITE_P(
    Faults, ControllerFaultTest,
    ::testing::Values(
        BadController{"bad JSON", "{\"layers\": [\n  {\"states\": [}\n]}", {"assets/anim/c.json:2:"}},
        BadController{"unknown state in a transition",
                      STATES("{\"name\": \"Idle\", \"transitions\": [{\"to\": \"Idel\", \"when\": \"AnimNum == 1\"}]}"),
                      {"assets/anim/c.json", "layer 'Base Layer'", "state 'Idle'", "transitions[0]", "field 'to'", "no state 'Idel'"}},
        BadController{"unknown next", STATES("{\"name\": \"Punch\", \"next\": \"Idle\"}"),
                      {"state 'Punch'", "field 'next'", "no state 'Idle'"}},
        BadController{"unknown parameter", STATES("{\"name\": \"Idle\", \"transitions\": [{\"to\": \"Idle\", \"when\": \"AnimNm == 1\"}]}"),
                      {"state 'Idle'", "field 'when'", "'AnimNm == 1'", "no parameter 'AnimNm'"}},
        BadController{"float tested for equality", STATES("{\"name\": \"Idle\", \"transitions\": [{\"to\": \"Idle\", \"when\": \"Speed == 1\"}]}"),
                      {"float parameter 'Speed' is tested with > or <"}},
        BadController{"int against a fraction", STATES("{\"name\": \"Idle\", \"transitions\": [{\"to\": \"Idle\", \"when\": [\"AnimNum > 1.5\"]}]}"),
                      {"'1.5' is not a whole number"}},
        BadController{"bool compared", STATES("{\"name\": \"Idle\", \"transitions\": [{\"to\": \"Idle\", \"when\": \"Die > 0\"}]}"),
                      {"bool parameter 'Die'"}},
        BadController{"a transition that would always fire", STATES("{\"name\": \"Idle\", \"transitions\": [{\"to\": \"Idle\"}]}"),
                      {"transitions[0]", "needs 'when' or 'exit_time'"}},
        BadController{"speed of the wrong type", STATES("{\"name\": \"Walk\", \"speed\": \"fast\"}"),
                      {"state 'Walk'", "field 'speed'", "expected a number, got a string"}},
        BadController{"loop of the wrong type", STATES("{\"name\": \"Walk\", \"loop\": 1}"), {"state 'Walk'", "field 'loop'"}},
        BadController{"unknown state key", STATES("{\"name\": \"Walk\", \"clips\": \"Walk\"}"), {"state 'Walk'", "unknown key 'clips'"}},
        BadController{"a state twice", STATES("{\"name\": \"Walk\"}, {\"name\": \"Walk\"}"), {"state 'Walk': declared twice"}},
        BadController{"any_state naming nothing", STATES("{\"name\": \"Walk\", \"any_state\": [\"Hti\"]}"),
                      {"state 'Walk'", "field 'any_state'", "no state 'Hti'"}},
        BadController{"negative fade", STATES("{\"name\": \"Walk\", \"transitions\": [{\"to\": \"Walk\", \"exit_time\": 1, \"fade\": -1}]}"),
                      {"field 'fade'"}},
        BadController{"unknown default", "{\"layers\": [{\"default\": \"Idle\", \"states\": [{\"name\": \"Walk\"}]}]}",
                      {"layer 'Base Layer'", "field 'default'", "no state 'Idle'"}},
        BadController{"parameter without a type", "{\"parameters\": [{\"name\": \"AnimNum\"}], \"layers\": [{\"states\": [{\"name\": \"A\"}]}]}",
                      {"parameter 'AnimNum'", "field 'type'"}},
        BadController{"default of the wrong type", "{\"parameters\": [{\"name\": \"N\", \"type\": \"int\", \"default\": 1.5}], \"layers\": [{\"states\": [{\"name\": \"A\"}]}]}",
                      {"parameter 'N'", "field 'default'", "a whole number"}},
        BadController{"second layer without a name", "{\"layers\": [{\"states\": [{\"name\": \"A\"}]}, {\"states\": [{\"name\": \"B\"}]}]}",
                      {"layers[1]", "needs a name"}},
        BadController{"a write to no parameter", STATES("{\"name\": \"Hit\", \"set_on_exit\": {\"AnimNm\": 1}}"),
                      {"state 'Hit'", "field 'set_on_exit'", "no parameter 'AnimNm'"}},
        BadController{"a write of the wrong type", STATES("{\"name\": \"Walk\", \"set_on_cycle\": {\"Die\": 1}}"),
                      {"state 'Walk'", "field 'set_on_cycle'", "'Die'", "true or false"}},
        BadController{"no layers", "{\"parameters\": []}", {"field 'layers'"}}),
    NameByWhat());

// The controller is valid by itself: the clip name can be checked only against a model, so the
// fault shows when the scene brings the two together. Idle's clip exists in the fighter model,
// which leaves Kick2 as the one to be reported.
TEST_F(AnimTest, AStateWhoseClipTheModelLacksFailsTheSceneLoad) {
  write("assets/models/fighter.glb", fighter_glb());
  write("assets/anim/c.json", R"({"layers": [{"states": [{"name": "Idle", "clip": "Idle"}, {"name": "Kick", "clip": "Kick2"}]}]})");
  Status s = load(R"({"objects": [{"name": "Bot", "components": [
      {"type": "SkinnedModel", "fields": {"model": "assets/models/fighter.glb"}},
      {"type": "Animator", "fields": {"controller": "assets/anim/c.json"}}]}]})");
  ASSERT_FALSE(s.is_ok());
  // The message has to name both sides of the mismatch: the object, the controller with its state
  // and field, and the model file with the clip it lacks.
  for (const char* part : {"'Bot'", "assets/anim/c.json", "state 'Base Layer.Kick'", "field 'clip'", "assets/models/fighter.glb", "'Kick2'"})
    EXPECT_NE(s.message().find(part), std::string::npos) << s.message();
}

// Bot has neither a SkinnedModel nor children, so the search on the object and below it comes up
// empty. The state names no clip, which keeps a missing clip from being the cause of the failure.
TEST_F(AnimTest, AnAnimatorWithoutAModelFailsTheSceneLoad) {
  write("assets/anim/c.json", R"({"layers": [{"states": [{"name": "Idle"}]}]})");
  Status s = load(R"({"objects": [{"name": "Bot", "components": [{"type": "Animator", "fields": {"controller": "assets/anim/c.json"}}]}]})");
  ASSERT_FALSE(s.is_ok());
  EXPECT_NE(s.message().find("no SkinnedModel on this object or below"), std::string::npos) << s.message();
}

}  // namespace
}  // namespace kl::test
