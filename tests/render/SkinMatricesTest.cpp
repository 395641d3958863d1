#include <gtest/gtest.h>

#include "platform/render.hpp"
#include "platform/render/FrameBuilder.hpp"
#include "support/TestEngine.hpp"

namespace kl {
namespace {

// A model: the renderer's object with two joints under it, the second a child of the first.
struct SkinRig {
  test::TestEngine t;
  SceneObject* model = nullptr;
  SceneObject* upper = nullptr;
  SceneObject* lower = nullptr;
  MeshRenderer* renderer = nullptr;
  SkinRig() {
    t.write_scenes({{"Empty", R"({"objects": []})"}});
    t.start("Empty");
    Scene& s = *t.engine->scene();
    model = &s.create_object("Model");
    model->transform().set_local(Vec3(4, 0, 2), quat_from_euler_degrees(Vec3(0, 90, 0)), Vec3(2.0f));
    upper = &s.create_object("Upper", model);
    upper->transform().set_local_position(Vec3(0, 1, 0));
    lower = &s.create_object("Lower", upper);
    lower->transform().set_local_position(Vec3(0, 1, 0));
    renderer = model->add_component<MeshRenderer>();
    renderer->bones = {Ref<Transform>(&upper->transform(), upper->life_token()),
                       Ref<Transform>(&lower->transform(), lower->life_token())};
    // Bound where they stand now: mesh space is the model's own space.
    for (SceneObject* joint : {upper, lower})
      renderer->inverse_bind.push_back(glm::inverse(model->transform().world_to_local() * joint->transform().local_to_world()));
  }
  // Where a mesh-space point ends up in the world, as the shader places it.
  Vec3 skinned(const std::vector<Mat4>& joints, Vec3 p, int joint) const {
    return Vec3(model->transform().local_to_world() * joints[static_cast<std::size_t>(joint)] * Vec4(p, 1.0f));
  }
};

TEST(SkinMatricesTest, TheBindPoseLeavesTheMeshWhereItIs) {
  SkinRig rig;
  std::vector<Mat4> joints;
  ASSERT_EQ(append_skin_matrices(*rig.renderer, joints), 2u);
  for (const Mat4& m : joints)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[c][r], c == r ? 1.0f : 0.0f, 1e-5f);
}

TEST(SkinMatricesTest, PosedJointsCarryTheirVerticesWithThem) {
  SkinRig rig;
  // Bend the upper joint 90 degrees about z: the lower joint and its vertices swing with it.
  rig.upper->transform().set_local_rotation(quat_from_euler_degrees(Vec3(0, 0, 90)));
  std::vector<Mat4> joints;
  append_skin_matrices(*rig.renderer, joints);
  Vec3 tip_mesh(0, 2.5f, 0);  // a vertex beyond the lower joint, in model space
  Vec3 want = Vec3(rig.lower->transform().local_to_world() * Vec4(0, 0.5f, 0, 1));
  Vec3 got = rig.skinned(joints, tip_mesh, 1);
  EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-4f);
  // The whole model moving moves the posed mesh the same way.
  rig.model->transform().set_position(Vec3(-10, 5, 0));
  joints.clear();
  append_skin_matrices(*rig.renderer, joints);
  want = Vec3(rig.lower->transform().local_to_world() * Vec4(0, 0.5f, 0, 1));
  EXPECT_NEAR(glm::distance(rig.skinned(joints, tip_mesh, 1), want), 0.0f, 1e-4f);
}

TEST(SkinMatricesTest, MissingBonesRestAndLongSkeletonsAreCut) {
  SkinRig rig;
  rig.renderer->inverse_bind.pop_back();  // the second joint has no inverse bind
  rig.t.engine->scene()->destroy(*rig.upper);
  rig.t.run_frames(1);  // gone at the end of the frame: both references now read as null
  std::vector<Mat4> joints;
  EXPECT_EQ(append_skin_matrices(*rig.renderer, joints), 2u);
  EXPECT_EQ(joints[0], Mat4(1.0f));
  EXPECT_EQ(joints[1], Mat4(1.0f));

  std::vector<Ref<Transform>> many(100, Ref<Transform>(&rig.model->transform(), rig.model->life_token()));
  rig.renderer->bones = many;
  rig.renderer->inverse_bind.assign(100, Mat4(1.0f));
  joints.clear();
  EXPECT_EQ(append_skin_matrices(*rig.renderer, joints), kMaxSkinJoints);
  EXPECT_EQ(joints.size(), kMaxSkinJoints);
}

TEST(SkinMatricesTest, FramesGiveEachSkinnedItemItsOwnJointRange) {
  SkinRig rig;
  auto mesh = std::make_shared<MeshData>(*primitive_mesh("capsule"));
  mesh->skinned = true;
  rig.renderer->mesh = mesh;
  SceneObject& other = rig.t.engine->scene()->create_object("Other");
  auto* second = other.add_component<MeshRenderer>();
  second->mesh = mesh;
  second->bones = {Ref<Transform>(&rig.upper->transform(), rig.upper->life_token())};
  second->inverse_bind = {Mat4(1.0f)};
  SceneObject& plain = rig.t.engine->scene()->create_object("Plain");
  plain.add_component<MeshRenderer>()->primitive = "cube";
  RenderFrame frame;
  build_render_frame(rig.t.engine->scene(), Vec2(1280, 800), {}, frame);
  ASSERT_EQ(frame.items.size(), 3u);
  EXPECT_EQ(frame.items[0].skin_first, 0u);
  EXPECT_EQ(frame.items[0].skin_count, 2u);
  EXPECT_EQ(frame.items[1].skin_first, 2u);
  EXPECT_EQ(frame.items[1].skin_count, 1u);
  EXPECT_EQ(frame.items[2].skin_count, 0u);
  EXPECT_EQ(frame.skin_matrices.size(), 3u);
}

}  // namespace
}  // namespace kl
