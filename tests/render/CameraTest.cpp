/*
 * Checks how a camera maps between world points, screen pixels and rays, which pixels hit a screen
 * image, which camera counts as the main one and which settings a scene load refuses. The
 * projection tests set the fields and transform of a CameraRig and compare the results with
 * hand-worked values. Pixels start at the top-left corner with y down, and a projected point
 * carries its depth along the view in z. Calls given no screen size use the engine's, so
 * set_screen_size has to come before them.
 */
#include <gtest/gtest.h>

#include "platform/render.hpp"
#include "support/TestEngine.hpp"

namespace kl {
namespace {

using test::TestEngine;

// A camera on a fresh object of a live test scene.
struct CameraRig {
  TestEngine t;
  Camera* camera = nullptr;
  CameraRig() {
    t.write_scenes({{"Empty", R"({"objects": []})"}});
    t.start("Empty");
    SceneObject& o = t.engine->scene()->create_object("Cam");
    camera = o.add_component<Camera>();
  }
  Transform& transform() { return camera->object().transform(); }
};

void expect_near(Vec3 got, Vec3 want, float tol, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

TEST(CameraTest, OrthographicSizeIsHalfTheViewHeightOnEveryScreen) {
  // The fight camera: orthographic size 9.86 at (0, 1, -51) looking along +z.
  CameraRig rig;
  rig.camera->orthographic = true;
  rig.camera->orthographic_size = 9.86f;
  rig.transform().set_position(Vec3(0.0f, 1.0f, -51.0f));
  // The pixels follow from x = (1 + wx / (h * aspect)) * width / 2 and y = (1 - (wy - 1) / h) *
  // height / 2. For wx = -0.8h at 1280x800 the aspect is 1.6, so x = 0.5 * 640 = 320; wy = 1 +
  // 0.5h gives y = 0.5 * 400 = 200.
  struct Case {
    Vec2 screen;
    Vec3 world;
    Vec2 pixel;
  };
  const float h = 9.86f;
  const Case cases[] = {
      {{1280, 800}, {0, 1, 0}, {640, 400}},               // the centre
      {{1280, 800}, {0, 1 + h, 0}, {640, 0}},             // top edge
      {{1280, 800}, {0, 1 - h, 7}, {640, 800}},           // bottom edge, whatever the depth
      {{1280, 800}, {h * 1.6f, 1, 0}, {1280, 400}},       // right edge: width follows the aspect
      {{1280, 800}, {-h * 0.8f, 1 + h * 0.5f, 3}, {320, 200}},
      {{1920, 1080}, {0, 1, 0}, {960, 540}},
      {{1920, 1080}, {h * 16.0f / 9.0f, 1 + h, 0}, {1920, 0}},
      {{1920, 1080}, {-h * 8.0f / 9.0f, 1 - h * 0.5f, -20}, {480, 810}},
  };
  for (const Case& c : cases) {
    Vec3 p = rig.camera->world_to_screen_point(c.world, c.screen);
    std::string what = "screen " + std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)) + " world (" +
                       std::to_string(c.world.x) + ", " + std::to_string(c.world.y) + ")";
    EXPECT_NEAR(p.x, c.pixel.x, 0.05f) << what;
    EXPECT_NEAR(p.y, c.pixel.y, 0.05f) << what;
    // The camera stands at z = -51, so the point at z = 7 has depth 58.
    EXPECT_NEAR(p.z, c.world.z + 51.0f, 1e-3f) << what << ": depth along the view";
  }
}

TEST(CameraTest, OrthographicRaysRunAlongTheViewFromTheNearPlane) {
  CameraRig rig;
  rig.camera->orthographic = true;
  rig.camera->orthographic_size = 9.86f;
  rig.camera->near_clip = 0.3f;
  rig.transform().set_position(Vec3(0.0f, 1.0f, -51.0f));
  for (Vec2 screen : {Vec2(1280, 800), Vec2(1920, 1080)}) {
    Ray centre = rig.camera->screen_point_to_ray(screen * 0.5f, screen);
    expect_near(centre.origin, Vec3(0.0f, 1.0f, -50.7f), 1e-3f, "centre ray origin");
    expect_near(centre.direction, Vec3(0, 0, 1), 1e-5f, "orthographic rays are parallel");
    Ray corner = rig.camera->screen_point_to_ray(Vec2(0.0f, 0.0f), screen);
    float aspect = screen.x / screen.y;
    // The origin shifts left by size times aspect and up by size: at 1280x800 to x = -15.776 and y
    // = 10.86. Its z is the camera's -51 plus the near clip of 0.3.
    expect_near(corner.origin, Vec3(-9.86f * aspect, 1.0f + 9.86f, -50.7f), 1e-3f, "top-left ray origin");
    expect_near(corner.direction, Vec3(0, 0, 1), 1e-5f, "top-left ray direction");
  }
}

TEST(CameraTest, PerspectiveScreenPointsAndRaysAgree) {
  CameraRig rig;
  rig.camera->field_of_view = 60.0f;
  rig.transform().set_position(Vec3(2.0f, 3.0f, -10.0f));
  rig.transform().set_rotation(quat_from_euler_degrees(Vec3(20.0f, -35.0f, 0.0f)));
  const Vec3 fwd = rig.transform().forward();
  for (Vec2 screen : {Vec2(1280, 800), Vec2(1920, 1080)}) {
    // On the optical axis: the centre of the screen.
    Vec3 on_axis = rig.camera->world_to_screen_point(Vec3(2, 3, -10) + fwd * 7.0f, screen);
    EXPECT_NEAR(on_axis.x, screen.x * 0.5f, 0.05f);
    EXPECT_NEAR(on_axis.y, screen.y * 0.5f, 0.05f);
    EXPECT_NEAR(on_axis.z, 7.0f, 1e-4f);
    // Half the field of view above the axis: the top edge.
    Vec3 up = rig.transform().up();
    // field_of_view is the vertical angle, so at 60 degrees a rise of tan(30) per unit of depth
    // meets the top edge on both aspects. The factor 5 sets the depth and leaves the pixel alone.
    Vec3 top = rig.camera->world_to_screen_point(Vec3(2, 3, -10) + (fwd + up * std::tan(glm::radians(30.0f))) * 5.0f, screen);
    EXPECT_NEAR(top.y, 0.0f, 0.05f);
    // Any screen point: its ray passes through the world point found at its depth, and back.
    for (Vec2 px : {Vec2(0, 0), Vec2(100, 700), screen - Vec2(1.0f), Vec2(screen.x * 0.3f, screen.y * 0.9f)}) {
      // The 12 is depth along the view, not distance along the ray; away from the centre the point
      // lies farther than 12 from the camera.
      Vec3 world = rig.camera->screen_to_world_point(Vec3(px, 12.0f), screen);
      Vec3 back = rig.camera->world_to_screen_point(world, screen);
      EXPECT_NEAR(back.x, px.x, 0.02f);
      EXPECT_NEAR(back.y, px.y, 0.02f);
      EXPECT_NEAR(back.z, 12.0f, 1e-3f);
      Ray r = rig.camera->screen_point_to_ray(px, screen);
      EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
      Vec3 to_world = world - r.origin;
      // Takes away the part of to_world that runs along the ray; what is left is the point's
      // distance from the ray's line. This needs the unit length checked above.
      float off_ray = glm::length(to_world - r.direction * glm::dot(to_world, r.direction));
      EXPECT_LT(off_ray, 1e-3f) << "the ray misses the point under its pixel";
      EXPECT_NEAR(glm::dot(r.origin - Vec3(2, 3, -10), fwd), rig.camera->near_clip, 1e-4f) << "starts on the near plane";
    }
  }
  // Behind the camera: negative depth.
  EXPECT_LT(rig.camera->world_to_screen_point(Vec3(2, 3, -10) - fwd, Vec2(1280, 800)).z, 0.0f);
}

TEST(CameraTest, RaysUseTheEngineScreenByDefault) {
  CameraRig rig;
  rig.camera->orthographic = true;
  rig.camera->orthographic_size = 5.0f;
  // Neither call below passes a screen, so the size comes from here: the middle column is 1920 / 2
  // = 960.
  rig.t.engine->set_screen_size(1920, 1080);
  Vec3 p = rig.camera->world_to_screen_point(Vec3(0, 5, 3));
  EXPECT_NEAR(p.x, 960.0f, 0.05f);
  EXPECT_NEAR(p.y, 0.0f, 0.05f);
  Ray r = rig.camera->screen_point_to_ray(Vec2(960, 540));
  EXPECT_NEAR(r.origin.x, 0.0f, 1e-4f);
  EXPECT_NEAR(r.origin.y, 0.0f, 1e-4f);
}

TEST(CameraTest, ScreenImagesAreHitInsideTheirRectangleOnlyWhileShown) {
  CameraRig rig;
  SceneObject& o = rig.t.engine->scene()->create_object("Jump");
  auto* img = o.add_component<ScreenImage>();
  img->rect = Vec4(-220.0f, -180.0f, 200.0f, 160.0f);  // 20 px in from the bottom-right corner
  img->anchor = Vec2(1.0f, 1.0f);
  struct Case {
    Vec2 screen, point;
    bool hit;
  };
  // At 1280x800 the rectangle spans x 1060 to 1260 and y 620 to 780. At 1920x1080 it spans 1700 to
  // 1900 and 900 to 1060, so (1100, 700), a hit on the smaller screen, misses.
  const Case cases[] = {
      {{1280, 800}, {1060, 620}, true},    // the top-left corner is inside
      {{1280, 800}, {1259.9f, 779.9f}, true},
      {{1280, 800}, {1260, 700}, false},   // the right edge is outside
      {{1280, 800}, {1059, 700}, false},
      {{1280, 800}, {1100, 781}, false},
      {{1920, 1080}, {1800, 1000}, true},  // the rect follows the corner on a bigger screen
      {{1920, 1080}, {1100, 700}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(img->hit_test(c.point, c.screen), c.hit) << c.point.x << ", " << c.point.y << " on " << c.screen.x;
    // screen_point_hit takes no screen size, so the engine must hold this case's size before the
    // call.
    rig.t.engine->set_screen_size(int(c.screen.x), int(c.screen.y));
    EXPECT_EQ(rig.camera->screen_point_hit(*img, c.point), c.hit) << "through the camera";
  }
  // At this size (1100, 700) lies inside the rectangle, so the misses below come from the hidden
  // or disabled state alone.
  rig.t.engine->set_screen_size(1280, 800);
  o.set_active(false);
  EXPECT_FALSE(img->hit_test(Vec2(1100, 700))) << "a hidden element is never hit";
  o.set_active(true);
  img->set_enabled(false);
  EXPECT_FALSE(img->hit_test(Vec2(1100, 700))) << "a disabled element is never hit";
}

TEST(CameraTest, MainCameraIsTheTaggedOneElseTheLowestDepth) {
  TestEngine t;
  t.write_scenes({{"Cams", R"({"objects": [
    {"name": "Overlay", "components": [{"type": "Camera", "fields": {"depth": 5}}]},
    {"name": "Low", "components": [{"type": "Camera", "fields": {"depth": -1}}]},
    {"name": "Tagged", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"depth": 3}}]}
  ]})"}});
  t.start("Cams");
  Camera* tagged = t.find("Tagged")->get_component<Camera>();
  Camera* low = t.find("Low")->get_component<Camera>();
  // The tag beats depth: Tagged at 3 wins though Low sits at -1.
  EXPECT_EQ(main_camera(*t.engine), tagged);
  tagged->set_enabled(false);
  EXPECT_EQ(main_camera(*t.engine), low);
  // An inactive object drops its camera just as a disabled component does, which leaves Overlay at
  // depth 5 as the only candidate.
  t.find("Low")->set_active(false);
  EXPECT_EQ(main_camera(*t.engine), t.find("Overlay")->get_component<Camera>());
}

TEST(CameraTest, LoadingRefusesSettingsThatCannotProjectAndNamesTheObject) {
  struct Case {
    const char* fields;
    const char* says;
  };
  const Case cases[] = {
      {R"({"clear_flags": "skybox"})", "clear_flags"},
      {R"({"near_clip": 0})", "near_clip"},
      {R"({"near_clip": 5, "far_clip": 2})", "far_clip"},
      {R"({"field_of_view": 180})", "field_of_view"},
      {R"({"orthographic": true, "orthographic_size": 0})", "orthographic_size"},
  };
  for (const Case& c : cases) {
    TestEngine t;
    t.write_scenes({{"Bad", std::string(R"({"objects": [{"name": "Eye", "components": [{"type": "Camera", "fields": )") +
                                c.fields + "}]}]}"}});
    Status s = t.engine->scenes().load_now("Bad");
    // The message checks below only make sense on a failed Status, hence ASSERT.
    ASSERT_FALSE(s.is_ok()) << c.fields;
    EXPECT_NE(s.message().find("'Eye'"), std::string::npos) << s.message();
    EXPECT_NE(s.message().find(c.says), std::string::npos) << s.message();
  }
}

}  // namespace
}  // namespace kl
