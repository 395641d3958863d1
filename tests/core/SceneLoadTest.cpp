// Loading scenes and templates: values, references, overrides, and every refused fault.
#include <gtest/gtest.h>

#include "support/FixtureComponents.hpp"
#include "platform/core/ObjectTemplate.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

// Fixture for the load tests: it owns an engine, and load() turns a scene text into a file and
// loads it at once. A test can then read the returned Status, or look up the created objects by
// path through t.
class SceneLoadTest : public ::testing::Test {
 protected:
  // A scene names its component types as text and the loader refuses unknown names, so AllFields
  // and Recorder must be registered before the first load.
  void SetUp() override { register_fixture_components(t.engine->registry()); }
  // Each load writes a fresh scene file (parsed files are cached by path).
  Status load(const std::string& scene_text, const std::string& name = "S") {
    // Scene S becomes assets/scenes/S.json. A test that loads more than once must pass a new name
    // each time, as S, S2 and S3 below, or the second load would get the parsed text of the first.
    t.write_scenes({{name, scene_text}});
    return t.engine->scenes().load_now(name);
  }
  TestEngine t{{}, false};
};

// Target carries the values of an object itself, Holder the values of component fields. Holder
// also lists itself in "objects", so a reference may point back to the object that owns it.
TEST_F(SceneLoadTest, ValuesReferencesAndPlacementArrive) {
  Status s = load(R"({"objects": [
    {"name": "Target", "tag": "Enemy", "layer": 2, "position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "Recorder", "fields": {"label": "t"}}]},
    {"name": "Holder", "components": [{"type": "AllFields", "fields": {
      "flag": true, "count": -3, "amount": 1.7, "text": "Yess", "v2": [3, 4], "v3": [5, 6, 7],
      "other": "Target", "place": "Target", "recorder": "Target", "numbers": [1, 2, 3],
      "objects": ["Target", null, "Holder"]}}]}]})");
  // The lines below use the results of find() without a null check, so a failed load has to end
  // the test here, with the loader's message.
  ASSERT_TRUE(s.is_ok()) << s.message();
  auto* f = t.find("Holder")->get_component<AllFields>();
  SceneObject* target = t.find("Target");
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->count, -3);
  // The JSON number is narrowed to a float and lands on the same value as the literal 1.7f, so an
  // exact comparison holds.
  EXPECT_EQ(f->amount, 1.7f);
  EXPECT_EQ(f->text, "Yess");
  EXPECT_EQ(f->v2, Vec2(3, 4));
  EXPECT_EQ(f->other.get(), target);
  // The one text "Target" gives three different pointers: the type of the field decides whether
  // the object, its transform or its Recorder is stored.
  EXPECT_EQ(f->place.get(), &target->transform());
  EXPECT_EQ(f->recorder.get(), target->get_component<Recorder>());
  EXPECT_EQ(f->numbers, (std::vector<int>{1, 2, 3}));
  // Ends the test before the indexing below if elements are missing. The null in the file counts
  // as an element, which is why the size is 3 and not 2.
  ASSERT_EQ(f->objects.size(), 3u);
  EXPECT_EQ(f->objects[1].get(), nullptr);
  EXPECT_EQ(target->tag(), "Enemy");
  EXPECT_EQ(target->layer(), 2);
  // A yaw of 90 degrees turns forward from +z to +x. The scale of 2 must not lengthen it, so x is
  // 1 and not 2.
  EXPECT_NEAR(target->transform().forward().x, 1.0f, 1e-6f);
}

TEST_F(SceneLoadTest, AReferenceReadsNullOnceItsTargetIsDestroyed) {
  ASSERT_TRUE(load(R"({"objects": [{"name": "T"}, {"name": "H", "components": [{"type": "AllFields", "fields": {"other": "T"}}]}]})").is_ok());
  auto* f = t.find("H")->get_component<AllFields>();
  // Checked first, because a reference that was never resolved would also read as null at the end
  // and let the test pass for the wrong reason.
  ASSERT_TRUE(f->other);
  t.engine->scene()->destroy(*t.find("T"));
  // The reference is read only after a frame has run, so the test does not rely on destroy()
  // taking effect within the call.
  t.run_frames(1);
  EXPECT_FALSE(f->other);
}

// A pause belongs to its scene: a load asked for while the time scale is 0 (a wait that ended in
// the frame the back key paused, a button under the pause screen) starts the next scene running.
TEST_F(SceneLoadTest, EveryLoadStartsTheSceneWithTimeRunning) {
  t.write_scenes({{"A", R"({"objects": []})"}, {"B", R"({"objects": []})"}});
  t.start("A");
  t.engine->set_time_scale(0.0f);
  // Unlike load_now(), this only asks for the scene; the test runs a frame before it expects B to
  // be the current one.
  t.engine->scenes().load("B");
  t.run_frames(1);
  ASSERT_EQ(t.engine->scenes().current_name(), "B");
  EXPECT_EQ(t.engine->time().time_scale, 1.0f);
  // A scale of 1 alone does not show that time moves, so one more frame runs in B and must report
  // a positive delta.
  t.run_frames(1);
  EXPECT_GT(t.engine->time().delta_time, 0.0f);
}

// Texts built once for the table: a value nested far deeper than any file we ship.
const char* deep_array_field() {
  // BadScene stores bare pointers, so the text is a function static: built on the first call and
  // kept until the program ends. A local string would leave the table pointing at freed memory.
  // The 100000 opening brackets are matched by as many closing ones, so the depth is at fault and
  // not the syntax.
  static const std::string text = R"({"objects": [{"name": "A", "components": [{"type": "AllFields", "fields": {"numbers": )" +
                                  std::string(100000, '[') + std::string(100000, ']') + "}}]}]}";
  return text.c_str();
}
// Nests through objects instead of plain arrays. Each link opens an object and its "children"
// array, so 20000 links go about 40000 levels down. The text is static for the same reason as
// above.
const char* deep_object_chain() {
  static const std::string text = [] {
    std::string t = R"({"objects": [)";
    for (int i = 0; i < 20000; ++i) t += R"({"name": "N", "children": [)";
    for (int i = 0; i < 20000; ++i) t += "]}";
    return t + "]}";
  }();
  return text.c_str();
}

// One refused scene. "what" is both the label in failure output and the source of the test's name,
// so it must stay unique even after its punctuation and spaces are replaced.
struct BadScene {
  const char* what;
  const char* scene;
  std::vector<const char*> message_parts;  // every one must appear in the error
};

// GoogleTest finds this through the namespace of BadScene, so the two must stay together. It
// prints the short label where the default would dump the bytes of the struct.
void PrintTo(const BadScene& c, std::ostream* os) { *os << c.what; }

// SceneLoadTest already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class SceneLoadErrorTest : public SceneLoadTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneLoadErrorTest, IsRefusedWithAMessageNamingFileObjectAndField) {
  const BadScene& c = GetParam();
  Status s = load(c.scene);
  ASSERT_FALSE(s.is_ok()) << c.what;
  // The parts are searched one by one, so their order and the words between them are free to
  // change. The whole message is printed when one is absent.
  for (const char* part : c.message_parts) EXPECT_NE(s.message().find(part), std::string::npos) << s.message();
  EXPECT_EQ(t.engine->scene(), nullptr);  // nothing half-loaded is kept
}

// Several rows hold numbers that would look valid after a careless cast. The layer 4294967296 is
// 2^32, which cut to 32 bits is 0, a legal layer. The count 18446744073709551615 is 2^64 - 1,
// which becomes -1. The value 1e39 lies above the largest float, about 3.4e38, and would turn into
// infinity. In "not JSON" the doubled comma stands on the second line of the text, hence the ":2:"
// in the expected message.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneLoadErrorTest,
    ::testing::Values(
        BadScene{"not JSON", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", {"assets/scenes/S.json:2:", "not valid JSON"}},
        BadScene{"unknown component", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
                 {"assets/scenes/S.json", "'A/B'", "unknown component type 'Nope'"}},
        BadScene{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "AllFields", "fields": {"cont": 1}}]}]})",
                 {"S.json", "'A'", "AllFields", "'cont'"}},
        BadScene{"string for a float", R"({"objects": [{"name": "A", "components": [{"type": "AllFields", "fields": {"amount": "x"}}]}]})",
                 {"'A'", "'amount'", "float", "a string"}},
        BadScene{"fraction for an int", R"({"objects": [{"name": "A", "components": [{"type": "AllFields", "fields": {"count": 1.5}}]}]})",
                 {"'count'", "whole number"}},
        BadScene{"number for a bool", R"({"objects": [{"name": "A", "components": [{"type": "AllFields", "fields": {"flag": 1}}]}]})",
                 {"'flag'", "true or false"}},
        BadScene{"short vector", R"({"objects": [{"name": "A", "components": [{"type": "AllFields", "fields": {"v3": [1, 2]}}]}]})",
                 {"'v3'", "3 numbers"}},
        BadScene{"dangling reference", R"({"objects": [{"name": "A", "components": [{"type": "AllFields", "fields": {"other": "Ghost"}}]}]})",
                 {"'A'", "'other'", "no object at path 'Ghost'"}},
        BadScene{"reference to an object without the component",
                 R"({"objects": [{"name": "A", "components": [{"type": "AllFields", "fields": {"recorder": "A"}}]}]})",
                 {"'recorder'", "has no Recorder component"}},
        BadScene{"bad element of an array", R"({"objects": [{"name": "A", "components": [{"type": "AllFields", "fields": {"numbers": [1, "2"]}}]}]})",
                 {"'numbers'", "element 1"}},
        BadScene{"unknown object key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", {"'A'", "unknown key 'positon'"}},
        BadScene{"object without a name", R"({"objects": [{"tag": "x"}]})", {"S.json", "no \"name\""}},
        BadScene{"missing template", R"({"objects": [{"template": "assets/templates/none.json"}]})",
                 {"S.json", "assets/templates/none.json"}},
        BadScene{"escaping path", R"({"objects": [{"template": "../secret.json"}]})", {"'..'"}},
        BadScene{"layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})", {"'layer'"}},
        BadScene{"layer that wraps to 0", R"({"objects": [{"name": "A", "layer": 4294967296}]})", {"S.json", "'A'", "'layer'"}},
        BadScene{"float beyond single precision", R"({"objects": [{"name": "A", "components": [{"type": "AllFields", "fields": {"amount": 1e39}}]}]})",
                 {"S.json", "'A'", "'amount'", "fits a float"}},
        BadScene{"int that wraps to -1", R"({"objects": [{"name": "A", "components": [{"type": "AllFields", "fields": {"count": 18446744073709551615}}]}]})",
                 {"S.json", "'A'", "'count'", "32-bit range"}},
        BadScene{"position beyond single precision", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
                 {"S.json", "'A'", "'position'"}},
        BadScene{"array nested 100000 deep", deep_array_field(), {"S.json", "nested deeper than 256"}},
        BadScene{"object chain 20000 deep", deep_object_chain(), {"S.json", "nested deeper than 256"}},
        BadScene{"no objects array", R"({"things": []})", {"S.json", "objects"}}),
    [](const ::testing::TestParamInfo<BadScene>& param_info) {
      std::string n = param_info.param.what;
      // GoogleTest takes only letters, digits and underscores in a parameter name, so "not JSON"
      // becomes not_JSON. Names must also differ from each other, or the suite fails to register.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// A component's own check after its fields names the file too, as every load error does.
TEST(SceneLoadFinishTest, AComponentsOwnCheckNamesTheFileAndObject) {
  // No fixture components are registered here: the test needs only Camera, which the engine knows
  // by itself.
  TestEngine t;
  t.write_scenes({{"S", R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "fields": {"clear_flags": "x"}}]}]})"}});
  Status s = t.engine->scenes().load_now("S");
  ASSERT_FALSE(s.is_ok());
  // With a start position of 0, rfind can match only at the very front, so this is a "starts with"
  // check: the message must open with the file, then the object, the component and the field.
  EXPECT_EQ(s.message().rfind("assets/scenes/S.json: object 'Cam': Camera: field 'clear_flags'", 0), 0u) << s.message();
}

// The template is placed twice, and "name" replaces its own name Fighter. An override key reads as
// path, '#', component, '.', field; the empty path before '#' means the root of the copy.
TEST_F(SceneLoadTest, TemplatesResolveTheirOwnReferencesAndTakeOverrides) {
  t.dir.write("assets/templates/fighter.json", R"({"object": {"name": "Fighter", "components": [
      {"type": "AllFields", "fields": {"other": "Hand", "count": 1}}],
      "children": [{"name": "Hand", "tag": "b_"}]}})");
  Status s = load(R"({"objects": [
    {"name": "Controller", "components": [{"type": "Recorder"}]},
    {"template": "assets/templates/fighter.json", "name": "Player", "position": [-5, 0, 0],
     "overrides": {"#AllFields.count": 2, "#AllFields.recorder": "Controller"}},
    {"template": "assets/templates/fighter.json", "name": "Enemy", "position": [5, 0, 0]}]})");
  ASSERT_TRUE(s.is_ok()) << s.message();
  auto* p = t.find("Player")->get_component<AllFields>();
  auto* e = t.find("Enemy")->get_component<AllFields>();
  // "Hand" is looked up inside each copy. Resolved from the scene's root it would find nothing, or
  // tie both fighters to one hand.
  EXPECT_EQ(p->other.get(), t.find("Player/Hand"));
  EXPECT_EQ(e->other.get(), t.find("Enemy/Hand"));
  EXPECT_EQ(p->count, 2);
  // The override went to the Player's copy alone; the Enemy still has the template's 1, so the
  // shared template was not written to.
  EXPECT_EQ(e->count, 1);
  // Controller is not part of the template, so the value of an override can name an object of the
  // surrounding scene.
  EXPECT_EQ(p->recorder.get(), t.find("Controller")->get_component<Recorder>());
  EXPECT_EQ(t.find("Player")->transform().position().x, -5.0f);
}

TEST_F(SceneLoadTest, BadOverridesAndSelfContainingTemplatesAreRefused) {
  t.dir.write("assets/templates/a.json", R"({"object": {"name": "A", "components": [{"type": "AllFields"}]}})");
  t.dir.write("assets/templates/loop.json", R"({"object": {"name": "L", "children": [{"template": "assets/templates/loop.json"}]}})");
  // The template itself is sound; the part before '#' names a child that it does not have.
  Status bad_path = load(R"({"objects": [{"template": "assets/templates/a.json", "overrides": {"Nope#AllFields.count": 1}}]})");
  EXPECT_NE(bad_path.message().find("no object 'Nope'"), std::string::npos) << bad_path.message();
  Status bad_field = load(R"({"objects": [{"template": "assets/templates/a.json", "overrides": {"#AllFields.cnt": 1}}]})", "S2");
  EXPECT_NE(bad_field.message().find("'cnt'"), std::string::npos) << bad_field.message();
  // The template lists itself as a child, so expanding it would never end; the loader has to
  // notice the cycle.
  Status loop = load(R"({"objects": [{"template": "assets/templates/loop.json"}]})", "S3");
  EXPECT_NE(loop.message().find("contains itself"), std::string::npos) << loop.message();
}

TEST_F(SceneLoadTest, CommandLineOverridesApplyAfterTheFileAndAreMarked) {
  auto o1 = FieldOverride::parse("Holder#AllFields.count=42");
  // Well formed, so it parses; that no such object exists can only show when a scene is loaded.
  auto o2 = FieldOverride::parse("Nowhere#AllFields.count=1");
  // The value after '=' needs no JSON quotes to arrive as a string.
  auto o3 = FieldOverride::parse("Holder#AllFields.text=plain");
  ASSERT_TRUE(o1 && o2 && o3);
  // Set before the load, which applies them. Nowhere matches nothing, yet the load still succeeds
  // and only leaves its mark unset.
  t.engine->scenes().set_overrides({*o1, *o2, *o3});
  ASSERT_TRUE(load(R"({"objects": [{"name": "Holder", "components": [{"type": "AllFields", "fields": {"count": 3}}]}]})").is_ok());
  auto* f = t.find("Holder")->get_component<AllFields>();
  EXPECT_EQ(f->count, 42);
  EXPECT_EQ(f->text, "plain");
  EXPECT_TRUE(t.engine->scenes().overrides()[0].matched);
  EXPECT_FALSE(t.engine->scenes().overrides()[1].matched);
  // Refused because no '#' names a component; the next one is refused because it has no '=' and
  // value.
  EXPECT_FALSE(FieldOverride::parse("Holder.count=1"));
  EXPECT_FALSE(FieldOverride::parse("Holder#AllFields.count"));
}

TEST_F(SceneLoadTest, TemplatesCanBeCopiedDuringPlay) {
  t.dir.write("assets/templates/spark.json", R"({"object": {"name": "Spark", "components": [{"type": "Recorder", "fields": {"label": "spark", "log_updates": false}}]}})");
  ASSERT_TRUE(load(R"({"objects": []})").is_ok());
  // The journal is static and shared between Recorders, so entries from earlier tests must go
  // before the exact comparison below.
  Recorder::journal().clear();
  auto tmpl = t.engine->assets().load<ObjectTemplate>("assets/templates/spark.json");
  ASSERT_TRUE(tmpl) << tmpl.message();
  auto made = t.engine->scene()->instantiate(**tmpl, Vec3(1, 2, 3), quat_identity());
  ASSERT_TRUE(made);
  EXPECT_EQ((*made)->transform().position(), Vec3(1, 2, 3));
  // Creation and enabling are reported within instantiate() itself, before a frame has run. The
  // start call comes with the next frame.
  EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"spark:created", "spark:enable"}));
  t.run_frames(1);
  EXPECT_EQ(Recorder::journal().back(), "spark:start");
}

TEST_F(SceneLoadTest, OperationsAreCallableByName) {
  ASSERT_TRUE(load(R"({"objects": [{"name": "H", "components": [{"type": "AllFields"}]}]})").is_ok());
  auto* f = t.find("H")->get_component<AllFields>();
  const ComponentType& type = f->type();
  ASSERT_NE(type.operation("Poke"), nullptr);
  type.operation("Poke")->call(*f, nullptr);
  type.operation("PokeWith")->call(*f, 5);
  // Only Poke adds to the count; PokeWith stores its argument, so the count stays at 1 after both
  // calls.
  EXPECT_EQ(f->calls, 1);
  EXPECT_EQ(f->last_argument, 5);
  // An unknown name gives null instead of an error, so a caller has to check the result before
  // using it.
  EXPECT_EQ(type.operation("Nope"), nullptr);
  EXPECT_EQ(type.field("amount")->type.describe(), "float");
  EXPECT_EQ(type.field("objects")->type.describe(), "array of object reference");
}

}  // namespace
}  // namespace kl::test
