/*
 * Checks what build_render_frame puts into a RenderFrame: items, camera passes, lighting, blob
 * shadows and screen image quads. Tests describe a scene as JSON or add objects in code, run the
 * builder and read the frame. A pass lists its opaque and transparent items as indices into
 * frame.items, and FrameRig::names turns such a list back into object names. It does so from the
 * live scene, so renderers must not be added, removed or switched on or off between the build and
 * that call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render.hpp"
#include "platform/render/DrawOrder.hpp"
#include "platform/render/FrameBuilder.hpp"
#include "support/TestEngine.hpp"

namespace kl {
namespace {

using test::TestEngine;

// Builds the frame of a one-scene project.
struct FrameRig {
  TestEngine t;
  RenderFrame frame;
  // Takes the scene's objects as JSON without the outer brackets; the caller puts the commas
  // between them.
  explicit FrameRig(const std::string& objects) {
    t.write_scenes({{"S", "{\"objects\": [" + objects + "]}"}});
    t.start("S");
  }
  void build(std::vector<DebugLine> lines = {}) { build_render_frame(t.engine->scene(), Vec2(1280, 800), lines, frame); }
  // Object names of a pass's items, in drawing order.
  std::vector<std::string> names(const std::vector<std::uint32_t>& order) const {
    std::vector<std::string> out;
    std::vector<SceneObject*> all = t.engine->scene()->all_objects();
    for (std::uint32_t i : order) {
      // Items keep scene order among renderers: match them back by counting renderers.
      std::uint32_t n = 0;
      for (SceneObject* o : all) {
        auto* r = o->get_component<MeshRenderer>();
        // The count must skip the renderers that get no item. With an inactive one between A and
        // B, B is number 1; counting the inactive one would make it 2 and shift the names after
        // it.
        if (!r || !r->is_active_and_enabled()) continue;
        if (n++ == frame.items[i].scene_order) out.push_back(o->name());
      }
    }
    return out;
  }
};

// fields is pasted in as it stands, so it needs its own braces. layer is a bit number that a
// camera's culling_mask selects.
std::string renderer(const std::string& name, Vec3 pos, const std::string& fields, int layer = 0) {
  return "{\"name\": \"" + name + "\", \"layer\": " + std::to_string(layer) + ", \"position\": [" + std::to_string(pos.x) + ", " +
         std::to_string(pos.y) + ", " + std::to_string(pos.z) + "], \"components\": [{\"type\": \"MeshRenderer\", \"fields\": " +
         fields + "}]}";
}

const char* kCamera = R"({"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera"}]})";

TEST(FrameBuilderTest, OpaqueFrontToBackTransparentBySortOrderThenBackToFront) {
  // The camera at z = -10 sees NearGlass at depth 11, Fading at 15, FarGlass at 19 and Overlay at
  // 40. sort_order is compared before depth, so Overlay at 2 comes last although it is the
  // farthest, and Banner at -1 comes first although it is the nearest.
  FrameRig rig(std::string(kCamera) + "," +
               renderer("FarWall", {0, 0, 20}, R"({"primitive": "cube"})") + "," +
               renderer("NearBox", {0, 0, 2}, R"({"primitive": "cube"})") + "," +
               renderer("NearGlass", {0, 0, 1}, R"({"primitive": "quad", "transparent": true})") + "," +
               renderer("FarGlass", {0, 0, 9}, R"({"primitive": "quad", "transparent": true})") + "," +
               renderer("Fading", {0, 0, 5}, R"({"primitive": "sphere", "color": [1, 1, 1, 0.5]})") + "," +
               renderer("Banner", {0, 0, 0.5}, R"({"primitive": "quad", "transparent": true, "sort_order": -1})") + "," +
               renderer("Overlay", {0, 0, 30}, R"({"primitive": "quad", "transparent": true, "sort_order": 2})"));
  rig.build();
  ASSERT_EQ(rig.frame.cameras.size(), 1u);
  const CameraPass& pass = rig.frame.cameras[0];
  EXPECT_EQ(rig.names(pass.opaque), (std::vector<std::string>{"NearBox", "FarWall"}));
  // A faded (alpha below 1) opaque object blends like glass.
  EXPECT_EQ(rig.names(pass.transparent), (std::vector<std::string>{"Banner", "FarGlass", "Fading", "NearGlass", "Overlay"}));
}

TEST(FrameBuilderTest, DepthIsMeasuredAlongTheCameraNotAlongTheWorld) {
  // A camera looking along +x: depth order follows x, whatever z says.
  FrameRig rig(R"({"name": "Cam", "position": [-10, 0, 0], "euler": [0, 90, 0], "components": [{"type": "Camera"}]},)" +
               renderer("A", {5, 0, -50}, R"({"primitive": "quad", "transparent": true})") + "," +
               renderer("B", {0, 0, 50}, R"({"primitive": "quad", "transparent": true})"));
  rig.build();
  // Depth here is x + 10: A at 15 is farther than B at 10 and blends first. Ordering by world z
  // would put B, at 50, first.
  EXPECT_EQ(rig.names(rig.frame.cameras[0].transparent), (std::vector<std::string>{"A", "B"}));
  std::vector<std::uint32_t> order = {1, 0};
  sort_opaque(order, rig.frame.items, Vec3(-10, 0, 0), Vec3(1, 0, 0));
  EXPECT_EQ(rig.names(order), (std::vector<std::string>{"B", "A"}));
}

TEST(FrameBuilderTest, CamerasDrawInDepthOrderAndSeeOnlyTheirLayers) {
  // A mask has one bit for each layer: 32 is bit 5 alone and -33 is all the others. Badge on layer
  // 5 goes to Hud, Ground on layer 0 to World.
  FrameRig rig(R"({"name": "Hud", "components": [{"type": "Camera", "fields": {"depth": 1, "clear_flags": "depth", "culling_mask": 32}}]},
                  {"name": "World", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"culling_mask": -33, "clear_color": [0.1, 0.2, 0.3, 1]}}]},
                  {"name": "Off", "components": [{"type": "Camera", "enabled": false}]},)" +
               renderer("Ground", {0, 0, 5}, R"({"primitive": "plane", "cast_shadow": true})") + "," +
               renderer("Badge", {0, 0, 5}, R"({"primitive": "quad", "cast_shadow": true})", 5) + "," +
               R"({"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer", "fields": {"primitive": "cube"}}]})");
  rig.build({DebugLine{Vec3(0), Vec3(0, 0, 100), Vec4(0, 1, 0, 1)}});
  ASSERT_EQ(rig.frame.cameras.size(), 2u) << "the disabled camera draws nothing";
  // Passes follow camera depth, not scene order: Hud is listed first but has depth 1, so it draws
  // after World.
  const CameraPass& world = rig.frame.cameras[0];
  const CameraPass& hud = rig.frame.cameras[1];
  EXPECT_EQ(world.clear, ClearMode::color);
  EXPECT_EQ(world.clear_color, Vec4(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(hud.clear, ClearMode::depth);
  EXPECT_EQ(rig.names(world.opaque), (std::vector<std::string>{"Ground"}));
  EXPECT_EQ(rig.names(hud.opaque), (std::vector<std::string>{"Badge"}));
  EXPECT_EQ(rig.frame.items.size(), 2u) << "inactive objects are not drawn";
  EXPECT_TRUE(world.draws_debug_lines) << "the main camera draws the overlay";
  EXPECT_FALSE(hud.draws_debug_lines);
  ASSERT_EQ(rig.frame.shadows.size(), 2u);
  EXPECT_EQ(world.shadows.size(), 1u) << "a shadow shows where its caster does";
  EXPECT_EQ(hud.shadows.size(), 1u);
}

TEST(FrameBuilderTest, NoLightGivesASoftSunAndTheFirstLightWins) {
  FrameRig none(kCamera);
  none.build();
  EXPECT_LT(none.frame.lighting.direction.y, -0.5f) << "from above";
  EXPECT_GT(none.frame.lighting.ambient.r, 0.2f);
  FrameRig lit(std::string(kCamera) + R"(,
      {"name": "Sun", "euler": [90, 0, 0], "components": [{"type": "Light", "fields": {"color": [1, 0.5, 0, 1], "intensity": 2, "ambient_color": [0.1, 0.2, 0.3, 1], "shadow_strength": 0.3}}]},
      {"name": "Moon", "components": [{"type": "Light", "fields": {"color": [0, 0, 1, 1]}}]})");
  lit.build();
  EXPECT_NEAR(lit.frame.lighting.direction.y, -1.0f, 1e-5f) << "along the light's +z, turned to point down";
  // Colour is scaled by intensity, (1, 0.5, 0) * 2 = (2, 1, 0), while ambient is taken as given.
  EXPECT_EQ(lit.frame.lighting.color, Vec3(2.0f, 1.0f, 0.0f));
  EXPECT_EQ(lit.frame.lighting.ambient, Vec3(0.1f, 0.2f, 0.3f));
  EXPECT_FLOAT_EQ(lit.frame.lighting.shadow_strength, 0.3f);
}

TEST(FrameBuilderTest, BlobShadowsLieUnderTheirCastersOneForEachFigure) {
  // Two figures of body and head, a crate in the air, a wall that casts nothing.
  FrameRig rig(std::string(kCamera) + "," +
               renderer("P1Body", {-3, 1, 0}, R"({"primitive": "capsule", "cast_shadow": true})") + "," +
               renderer("P1Head", {-3, 2.4f, 0}, R"({"primitive": "sphere", "cast_shadow": true})") + "," +
               renderer("P2Body", {3, 1, 1}, R"({"primitive": "capsule", "cast_shadow": true})") + "," +
               renderer("P2Head", {3, 2.4f, 1}, R"({"primitive": "sphere", "cast_shadow": true})") + "," +
               renderer("Flying", {0, 3.5f, 0}, R"({"primitive": "cube", "cast_shadow": true})") + "," +
               renderer("Buried", {8, -3, 0}, R"({"primitive": "cube", "cast_shadow": true})") + "," +
               renderer("Wall", {0, 1, 5}, R"({"primitive": "cube"})"));
  rig.build();
  const auto& s = rig.frame.shadows;
  // Body and head are separate objects but share x and z, so they merge into one blob. P1, P2 and
  // Flying make three; Wall has no cast_shadow and Buried sits at y = -3, under the floor at 0.
  ASSERT_EQ(s.size(), 3u) << "one blob per figure, one for the crate, none for what is under the floor";
  // Blobs keep the scene order of their casters: P1, P2, then the crate.
  EXPECT_NEAR(s[0].centre.x, -3.0f, 1e-4f);
  EXPECT_NEAR(s[0].centre.z, 0.0f, 1e-4f);
  EXPECT_NEAR(s[1].centre.x, 3.0f, 1e-4f);
  EXPECT_NEAR(s[1].centre.z, 1.0f, 1e-4f);
  for (const BlobShadow& b : s) EXPECT_EQ(b.centre.y, 0.0f) << "on the floor";
  EXPECT_GE(s[0].radius, 0.5f) << "at least as wide as the body";
  EXPECT_LT(s[0].radius, 1.2f);
  EXPECT_NEAR(s[0].strength, 0.6f, 1e-4f) << "a figure on the floor casts the full darkness";
  EXPECT_LT(s[2].strength, s[0].strength * 0.5f) << "the crate in the air casts a fainter shadow";
  EXPECT_GT(s[2].radius, 0.6f) << "and a wider one";
}

TEST(FrameBuilderTest, APosedFigureCastsItsBlobUnderItsFeetNotUnderItsArms) {
  FrameRig rig(kCamera);
  Scene& scene = *rig.t.engine->scene();
  SceneObject& figure = scene.create_object("Figure");
  figure.transform().set_position(Vec3(5, 0, 2));
  auto* r = figure.add_component<MeshRenderer>();
  auto mesh = std::make_shared<MeshData>(*primitive_mesh("capsule"));
  mesh->skinned = true;
  r->mesh = mesh;
  r->cast_shadow = true;
  // Feet, hips, head and two hands held far out (an A-pose, 7.5 units tall).
  for (Vec3 p : {Vec3(-0.45f, 0.1f, 0), Vec3(0.45f, 0.1f, 0.5f), Vec3(0, 3.85f, 0), Vec3(0, 7.5f, 0), Vec3(-2.5f, 4, 0), Vec3(2.5f, 4, 0)}) {
    SceneObject& joint = scene.create_object("Joint", &figure);
    joint.transform().set_local_position(p);
    // Each bone pairs a transform with its object's life token and needs an inverse bind at the
    // same index; 1.0f makes that the identity.
    r->bones.emplace_back(&joint.transform(), joint.life_token());
    r->inverse_bind.emplace_back(1.0f);
  }
  rig.build();
  ASSERT_EQ(rig.frame.shadows.size(), 1u);
  const BlobShadow& b = rig.frame.shadows[0];
  // The centre is midway between the feet: x = (4.55 + 5.45) / 2 = 5 and z = (2 + 2.5) / 2 = 2.25.
  // Averaging all six joints would give z = 2.083, outside the tolerance.
  EXPECT_NEAR(b.centre.x, 5.0f, 0.05f);
  EXPECT_NEAR(b.centre.z, 2.25f, 0.05f);
  EXPECT_GT(b.radius, 1.0f) << "a figure's shadow spreads around its feet";
  // The hands reach 2.5 to each side, so a radius that covered them would fail here.
  EXPECT_LT(b.radius, 2.0f) << "but not out to its hands";
}

// A reflection turns the winding; for a skinned mesh the bones place the vertices, so they decide.
TEST(FrameBuilderTest, ItemsPlacedThroughAReflectionAreMarkedMirrored) {
  struct Case {
    const char* what;
    // The sign of the multiplied scales decides for unskinned cases: (-1, 1, 1) over (2, 2, 2)
    // gives -8, a reflection, while (-1, 1, 1) over (1, 1, -1) gives +1.
    Vec3 parent_scale, renderer_scale;
    bool skinned, mirrored;
  };
  const Case cases[] = {
      {"plain", {1, 1, 1}, {1, 1, 1}, false, false},
      {"a mirrored renderer", {1, 1, 1}, {-1, 1, 1}, false, true},
      {"under a mirrored parent", {-1, 1, 1}, {2, 2, 2}, false, true},
      {"two reflections cancel", {-1, 1, 1}, {1, 1, -1}, false, false},
      {"skinned, bones under a mirrored parent", {-1, 1, 1}, {1, 1, 1}, true, true},
      {"skinned, only the renderer mirrored (the bones place it)", {1, 1, 1}, {-1, 1, 1}, true, false},
  };
  for (const Case& c : cases) {
    FrameRig rig(kCamera);
    Scene& scene = *rig.t.engine->scene();
    SceneObject& model = scene.create_object("Model");
    model.transform().set_local_scale(c.parent_scale);
    SceneObject& body = scene.create_object("Body", &model);
    body.transform().set_local_scale(c.renderer_scale);
    auto* r = body.add_component<MeshRenderer>();
    auto mesh = std::make_shared<MeshData>(*primitive_mesh("cube"));
    mesh->skinned = c.skinned;
    r->mesh = mesh;
    if (c.skinned) {
      // The joint hangs under Model, beside Body, so it takes the parent's scale but not the
      // renderer's. That is what sets the last two cases apart.
      SceneObject& joint = scene.create_object("Joint", &model);
      r->bones.emplace_back(&joint.transform(), joint.life_token());
      r->inverse_bind.emplace_back(1.0f);
    }
    rig.build();
    ASSERT_EQ(rig.frame.items.size(), 1u) << c.what;
    EXPECT_EQ(rig.frame.items[0].mirrored, c.mirrored) << c.what;
  }
}

TEST(FrameBuilderTest, ScreenImagesFollowTheirAnchorsAndSortOrder) {
  TestEngine t;
  // The explicit length is needed because the literal holds zero bytes; a string built from the
  // pointer alone would end at the first one.
  t.dir.write("assets/textures/dot.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x08\0\0\0\x04\x08\x06\0\0\0", 24) + std::string(13, '\0'));
  t.write_scenes({{"S", R"({"objects": [
    {"name": "Top", "components": [{"type": "ScreenImage", "fields": {"rect": [10, 20, 30, 40], "sort_order": 3, "color": [1, 0, 0, 1]}}]},
    {"name": "Corner", "components": [{"type": "ScreenImage", "fields": {"rect": [-110, -60, 100, 50], "anchor": [1, 1], "texture": "assets/textures/dot.png"}}]},
    {"name": "Off", "active": false, "components": [{"type": "ScreenImage"}]}
  ]})"}});
  t.start("S");
  RenderFrame frame;
  build_render_frame(t.engine->scene(), Vec2(1920, 1080), {}, frame);
  const auto& q = frame.screen_images.quads();
  ASSERT_EQ(q.size(), 2u);
  // Anchor (1, 1) measures from the bottom-right corner: 1920 - 110 = 1810 and 1080 - 60 = 1020.
  // Corner 2 is the opposite one, 100 further right and 50 further down.
  EXPECT_EQ(q[0].corners[0], Vec2(1810, 1020)) << "lower sort order first";
  EXPECT_EQ(q[0].corners[2], Vec2(1910, 1070));
  EXPECT_NE(q[0].texture, nullptr);
  EXPECT_EQ(q[0].texture->width(), 8) << "the size comes from the PNG header, headless";
  EXPECT_EQ(q[1].corners[0], Vec2(10, 20));
  EXPECT_EQ(q[1].corners[2], Vec2(40, 60));
  EXPECT_EQ(q[1].color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(q[1].texture, nullptr);
}

TEST(FrameBuilderTest, ANullSceneOrNoCameraDrawsNothingButTheFrameSize) {
  RenderFrame frame;
  // A null scene is accepted: the frame still gets its size but no passes.
  build_render_frame(nullptr, Vec2(640, 480), {}, frame);
  EXPECT_EQ(frame.width, 640);
  EXPECT_TRUE(frame.cameras.empty());
  FrameRig rig(renderer("Box", {0, 0, 0}, R"({"primitive": "cube"})"));
  rig.build();
  EXPECT_TRUE(rig.frame.cameras.empty());
  // Items are gathered whether or not a camera sees them, so the cube is here although no pass
  // refers to it.
  EXPECT_EQ(rig.frame.items.size(), 1u);
}

}  // namespace
}  // namespace kl
