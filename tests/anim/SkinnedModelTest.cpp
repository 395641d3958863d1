// Models in scenes: joint objects made at load, joints that scene files dress, renderers, skinning
// matrices and clip libraries matched by joint name.
#include <gtest/gtest.h>

#include "anim/AnimTestSupport.hpp"
#include "anim/FighterFixture.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "support/FixtureComponents.hpp"
#include "support/CaseName.hpp"

namespace kl::test {
namespace {

// Full path of the right hand joint, from the scene's Fighter object through Model, which carries
// the SkinnedModel, and down the joint chain. Tests use it for lookups and splice it into scene
// JSON, so one renamed joint in the chain breaks both.
const char* kHand = "Fighter/Model/Armature/Hips/Spine/Chest/R_Shoulder/R_UpperArm/R_ForeArm/R_Wrist/R_Hand";

class SkinnedModelTest : public AnimTest {
 protected:
  // Runs before each test body, because a scene load needs both the fixture component types in the
  // registry and the model file on disk. Tests written on plain AnimTest get neither.
  SkinnedModelTest() {
    register_fixture_components(t.engine->registry());
    write("assets/models/fighter.glb", fighter_glb());
  }
};

// Holder's "other" field points at a joint that no scene object declares. It can resolve only if
// the model's nodes already exist as objects when references are looked up.
TEST_F(SkinnedModelTest, EveryNodeBecomesANamedChildBeforeOtherFieldsAreRead) {
  load_ok(std::string(R"({"objects": [
    {"name": "Fighter", "children": [{"name": "Model", "components": [
      {"type": "SkinnedModel", "fields": {"model": "assets/models/fighter.glb", "cast_shadow": true}}]}]},
    {"name": "Holder", "components": [{"type": "AllFields", "fields": {"other": ")") + kHand + R"("}}]}]})");
  SceneObject* hand = find(kHand);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(get<AllFields>("Holder")->other.get(), hand);
  auto* model = get<SkinnedModel>("Fighter/Model");
  EXPECT_EQ(model->node_count(), fighter_joints().size() + 2);  // joints, the armature and the body
  EXPECT_EQ(model->find_node("R_Hand"), hand);
  // Compared as a whole vector, so the alphabetical order counts as well as the names.
  EXPECT_EQ(model->clip_names(), (std::vector<std::string>{"Crouch", "Idle", "Punch", "Walk"}));

  auto* body = get<MeshRenderer>("Fighter/Model/Body");
  ASSERT_NE(body, nullptr);
  ASSERT_TRUE(body->mesh);
  EXPECT_TRUE(body->mesh->skinned);
  EXPECT_EQ(body->bones.size(), 40u);
  EXPECT_EQ(body->inverse_bind.size(), 40u);
  // Skin slot 0 must be the hips' own transform, the one that moves when the joint is posed, not a
  // copy of it.
  EXPECT_EQ(body->bones[0].get(), &find("Fighter/Model/Armature/Hips")->transform());
  EXPECT_EQ(body->color, Vec4(0.9f, 0.7f, 0.6f, 1.0f));
  EXPECT_TRUE(body->cast_shadow);
}

// R_Hand and L_Foot are declared directly under Model, yet must turn up at their deep places in
// the joint tree with tag, layer, components and children intact. Glove names no node, so it stays
// an ordinary child of the hand.
TEST_F(SkinnedModelTest, DeclaredChildrenBecomeTheJointsTheyNameAndKeepWhatTheyCarry) {
  load_ok(std::string(R"({"objects": [
    {"name": "Fighter", "children": [{"name": "Model",
      "components": [{"type": "SkinnedModel", "fields": {"model": "assets/models/fighter.glb"}}],
      "children": [
        {"name": "R_Hand", "tag": "b_", "layer": 3, "position": [9, 9, 9],
         "components": [{"type": "Recorder", "fields": {"label": "hand"}}],
         "children": [{"name": "Glove", "position": [0, 0.1, 0]}]},
        {"name": "L_Foot", "tag": "P_Punch"}]}]},
    {"name": "Holder", "components": [{"type": "AllFields", "fields": {
      "other": ")") + kHand + R"(/Glove", "recorder": ")" + kHand + R"("}}]}]})");
  SceneObject* hand = find(kHand);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->tag(), "b_");
  EXPECT_EQ(hand->layer(), 3);
  EXPECT_NE(hand->get_component<Recorder>(), nullptr);
  // The joint's placement comes from the model, not from the scene file (the right hand is at +x here).
  expect_near3(hand->transform().local_position(), Vec3(0.08f, 0.0f, 0.0f));
  EXPECT_EQ(get<AllFields>("Holder")->other.get(), find(std::string(kHand) + "/Glove"));
  // A component reference is written as the path of the object that carries it, and here that
  // object is a joint.
  EXPECT_EQ(get<AllFields>("Holder")->recorder.get(), hand->get_component<Recorder>());
  EXPECT_EQ(find("Fighter/Model/Armature/Hips/L_UpLeg/L_Leg/L_Ankle/L_Foot")->tag(), "P_Punch");
  // No second R_Hand was made.
  EXPECT_EQ(find("Fighter/Model/R_Hand"), nullptr);
  EXPECT_EQ(find(std::string(kHand) + "[1]"), nullptr);
}

// One refused scene: `what` labels the case, `children` is a complete JSON array spliced in as
// Model's children, and `message_part` is text the load error must contain.
struct BadAttachment {
  const char* what;
  const char* children;
  const char* message_part;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the struct's
// raw bytes.
void PrintTo(const BadAttachment& c, std::ostream* os) { *os << c.what; }

class AttachmentFaultTest : public SkinnedModelTest, public ::testing::WithParamInterface<BadAttachment> {};

TEST_P(AttachmentFaultTest, RefusesTheSceneNamingObjectAndJoint) {
  Status s = load(std::string(R"({"objects": [{"name": "Fighter", "children": [{"name": "Model",
      "components": [{"type": "SkinnedModel", "fields": {"model": "assets/models/fighter.glb"}}],
      "children": )") + GetParam().children + "}]}]}");
  ASSERT_FALSE(s.is_ok()) << GetParam().what;
  EXPECT_NE(s.message().find("'Fighter/Model'"), std::string::npos) << s.message();
  EXPECT_NE(s.message().find(GetParam().message_part), std::string::npos) << s.message();
}

// The nested case differs from the accepted Glove only in that R_Hand is itself a node of the
// model. Joints have to be listed flat under the model's object, even when one is the parent of
// the other.
INSTANTIATE_TEST_SUITE_P(
    Faults, AttachmentFaultTest,
    ::testing::Values(
        BadAttachment{"no such joint", R"([{"name": "R_Hnd"}])", "child 'R_Hnd': model 'assets/models/fighter.glb' has no node"},
        BadAttachment{"declared twice", R"([{"name": "R_Hand"}, {"name": "R_Hand"}])", "child 'R_Hand' is declared twice"},
        BadAttachment{"a joint nested in a joint", R"([{"name": "R_Wrist", "children": [{"name": "R_Hand"}]}])",
                      "declares its own child 'R_Hand', which is also a node"}),
    NameByWhat());

TEST_F(SkinnedModelTest, AMissingModelFieldIsALoadError) {
  Status s = load(R"({"objects": [{"name": "M", "components": [{"type": "SkinnedModel", "fields": {"cast_shadow": true}}]}]})");
  ASSERT_FALSE(s.is_ok());
  EXPECT_NE(s.message().find("field 'model'"), std::string::npos) << s.message();
}

TEST_F(AnimTest, SkinMatricesMoveAVertexWithItsPosedJoint) {
  // An arm joint at glTF (0.5, 1, 0) with a vertex at its tip (1, 1, 0): ours at -x.
  GlbBuilder b;
  int root = b.node("Root");
  int arm = b.node("Arm", root, Vec3(0.5f, 1.0f, 0.0f));
  GlbBuilder::MeshIn m;
  m.positions = {{1, 1, 0}, {1, 1.1f, 0}, {1, 1, 0.1f}};
  m.indices = {0, 1, 2};
  // Joint numbers index the skin's list {root, arm}, so 1 is the arm. With weight 1 there, the arm
  // alone moves each vertex.
  m.joints = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
  m.weights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
  b.attach(b.node("Body"), b.mesh("Body", m), b.skin({root, arm}));
  write("assets/models/arm.glb", b.bytes());
  load_ok(R"({"objects": [{"name": "M", "position": [10, 0, 0], "components": [
      {"type": "SkinnedModel", "fields": {"model": "assets/models/arm.glb"}}]}]})");
  auto* body = get<MeshRenderer>("M/Body");
  ASSERT_NE(body, nullptr);
  Transform& arm_t = find("M/Root/Arm")->transform();
  // Turn the arm +90 degrees about z: its tip, 0.5 toward -x, swings down to 0.5 below the joint.
  arm_t.set_local_rotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
  std::vector<Mat4> joints;
  // Must follow the rotation above, since the matrices are built from the current pose.
  compute_skin_matrices(*body, joints);
  ASSERT_EQ(joints.size(), 2u);
  const Vertex& tip = body->mesh->vertices[0];
  expect_near3(tip.position, Vec3(-1, 1, 0));
  // One matrix is enough because the vertex has a single influence; with several, the weighted
  // matrices would have to be summed first.
  Vec3 world = Vec3(joints[tip.joints[0]] * Vec4(tip.position, 1.0f));
  // The model stands at x = 10, so the arm joint is at (9.5, 1, 0). The tip's offset (-0.5, 0, 0)
  // turns into (0, -0.5, 0), giving (9.5, 0.5, 0). The matrices therefore lead straight to world
  // space.
  expect_near3(world, Vec3(10.0f - 0.5f, 0.5f, 0.0f));
}

TEST_F(SkinnedModelTest, ClipLibrariesPlayByJointNameOnAHeroOfAnotherBuild) {
  // The 1.5 and 1.2 reappear below as the hero's longer forearm offset and higher hips. The
  // library is built with 1.0 for both, so values copied unchanged from its clips would show.
  write("assets/models/longarms.glb", fighter_glb({true, false, 1.5f, 1.2f}));
  write("assets/models/moves.glb", fighter_glb({false, true, 1.0f, 1.0f}));
  load_ok(R"({"objects": [{"name": "Hero", "components": [
      {"type": "SkinnedModel", "fields": {"model": "assets/models/longarms.glb",
                                          "clip_library": ["assets/models/moves.glb"]}},
      {"type": "LegacyAnimation", "fields": {"clip": "Walk"}}]}]})");
  auto* model = get<SkinnedModel>("Hero");
  EXPECT_EQ(model->clip_names(), (std::vector<std::string>{"Crouch", "Idle", "Punch", "Walk"}));
  step(10);
  // The library's walk moves the hips forward from its own rest height of 1: the hero's hips do the
  // same from their rest height of 1.2. Joints the clips only turn keep the hero's own bone lengths.
  Vec3 hips = model->find_node("Hips")->transform().local_position();
  // Hips taken over unadjusted from the library would sit near 1.0, far outside this tolerance.
  EXPECT_NEAR(hips.y, 1.2f, 1e-4f);
  EXPECT_GT(hips.z, 0.05f);
  SceneObject* forearm = model->find_node("R_ForeArm");
  expect_near3(forearm->transform().local_position(), Vec3(0.25f * 1.5f, 0, 0));
  // Proves the clip reaches the forearm. The position check alone would also pass for a joint that
  // no track drives.
  EXPECT_GT(std::fabs(forearm->transform().local_rotation().x), 1e-3f);
}

}  // namespace
}  // namespace kl::test
