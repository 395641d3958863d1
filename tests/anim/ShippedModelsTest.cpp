// The game's own model files: every one imports, every hero plays every fight clip by joint name,
// heroes face +z with their left hand at -x, and the limb nodes can be dressed in a scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "anim/AnimTestSupport.hpp"

namespace kl::test {
namespace {

namespace fs = std::filesystem;

const fs::path kModels = fs::path(KICKLINE_SOURCE_ROOT) / "assets" / "models";

std::vector<std::string> shipped(const std::string& folder) {
  std::vector<std::string> out;
  if (!fs::exists(kModels / folder)) return out;
  for (const auto& e : fs::directory_iterator(kModels / folder))
    if (e.path().extension() == ".glb") out.push_back("assets/models/" + folder + "/" + e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class ShippedModelsTest : public AnimTest {
 protected:
  void SetUp() override {
    if (!fs::exists(kModels)) GTEST_SKIP() << "no assets/models yet";
    fs::create_directories(fs::path(t.dir.path()) / "assets" / "models");
    fs::copy(kModels, fs::path(t.dir.path()) / "assets" / "models", fs::copy_options::recursive);
  }
};

TEST_F(ShippedModelsTest, EveryModelFileImports) {
  int count = 0;
  for (const char* folder : {"heroes", "clips", "showcase", "arenas", "effects"})
    for (const std::string& path : shipped(folder)) {
      auto m = t.engine->assets().load<ModelAsset>(path);
      EXPECT_TRUE(m.is_ok()) << m.message();
      ++count;
    }
  EXPECT_GT(count, 0);
}

TEST_F(ShippedModelsTest, EveryHeroPlaysEveryFightClipFacingPlusZ) {
  auto library = t.engine->assets().load<ModelAsset>("assets/models/clips/fighter_moves.glb");
  ASSERT_TRUE(library.is_ok()) << library.message();
  for (const std::string& hero : shipped("heroes")) {
    SCOPED_TRACE(hero);
    // A scene file of its own per hero: parsed files are kept by path.
    t.write_scenes({{"S_" + fs::path(hero).stem().string(), R"({"objects": [{"name": "Fighter", "children": [{"name": "Model",
        "components": [{"type": "SkinnedModel", "fields": {"model": ")" + hero +
            R"(", "clip_library": ["assets/models/clips/fighter_moves.glb"]}},
          {"type": "LegacyAnimation", "fields": {"clip": "Idle"}}],
        "children": [{"name": "L_Hand", "tag": "b_"}, {"name": "R_Foot", "tag": "b_"}]}]}]})"}});
    t.start("S_" + fs::path(hero).stem().string());
    auto* model = get<SkinnedModel>("Fighter/Model");
    for (const auto& clip : (*library)->clips) {
      const BoundClip* bc = model->clip(clip->name);
      ASSERT_NE(bc, nullptr) << clip->name;
      EXPECT_EQ(bc->tracks.size(), clip->tracks.size()) << clip->name << ": a joint name the hero lacks";
    }
    EXPECT_EQ(model->find_node("Hips"), &model->node(static_cast<std::size_t>(model->root_slot()))->object());
    SceneObject* hand = model->find_node("L_Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->tag(), "b_");
    auto at = [&](const char* n) { return model->find_node(n)->transform().position(); };
    // At rest (the A-pose of the file), facing +z: the left fist on the -x side, toes ahead of heels.
    EXPECT_LT(at("L_Hand").x, -1.0f);
    EXPECT_GT(at("R_Hand").x, 1.0f);
    EXPECT_GT(at("L_ToeEnd").z, at("L_FootJoint").z);
    // In the guard the fighter stands orthodox: the left side leads, toward +z.
    step(2);
    EXPECT_GT(at("L_Foot").z, at("R_Foot").z + 1.0f);
    EXPECT_GT(at("L_Hand").z, at("R_Hand").z);
    EXPECT_GT(model->find_node("HeadEnd")->transform().position().y, 6.0f);
  }
}

TEST_F(ShippedModelsTest, TheCameraRigPlaysItsClipsByName) {
  load_ok(R"({"objects": [{"name": "Rig", "components": [
      {"type": "SkinnedModel", "fields": {"model": "assets/models/showcase/camera_rig.glb"}},
      {"type": "LegacyAnimation"}]}]})");
  auto* anim = get<LegacyAnimation>("Rig");
  for (const char* clip : {"CameraSubmission1", "CameraStunt1", "CameraCelebrate1", "CameraDie1", "CameraDie2", "CameraDie3"})
    EXPECT_GT(anim->clip_length(clip), 0.0f) << clip;
  EXPECT_TRUE(warnings().empty());
}

}  // namespace
}  // namespace kl::test
