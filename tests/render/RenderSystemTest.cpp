/*
 * Runs a small scene in a TestEngine and checks what the render system collects per frame and
 * passes to its backend. The scene's Prober adds GUI quads and debug rays, and RecordingBackend
 * counts what reaches draw. With a backend set, a test first runs a frame and then calls present
 * to have it drawn. Without one the GUI quads and debug lines are still collected, but no frame is
 * built.
 */
#include <gtest/gtest.h>

#include "platform/render.hpp"
#include "support/TestEngine.hpp"

namespace kl {
namespace {

using test::TestEngine;

// Stands in for a GUI and for a fighter: a quad in every GUI pass, a probe ray every frame.
class Prober : public Component {
 public:
  static constexpr const char* kTypeName = "Prober";
  bool late_line = false;
  void on_update() override {
    Vec3 from = object().transform().position() + Vec3(0, 4, 0);
    // The direction is not of unit length on purpose of the check below: the ray must end 100
    // units away, at x 3 - 100 = -97, and not 200.
    debug_ray(engine(), from, Vec3(-2, 0, 0), 100.0f, Vec4(0, 1, 0, 1));
  }
  void on_gui() override {
    Quad2D q;
    // Only the number of quads matters here, so one corner is enough.
    q.corners[2] = Vec2(10, 10);
    render_system(engine())->gui_draw_list().add(q);
    // on_gui runs after the frame's draw step, so this line belongs to the next frame.
    if (late_line) debug_line(engine(), Vec3(0), Vec3(1), Vec4(1));
  }
};

// Records what a GPU backend would be asked to draw.
class RecordingBackend : public RenderBackend {
 public:
  int draws = 0;
  std::size_t items = 0, gui_quads = 0, lines = 0;
  std::size_t lists = 0;
  void draw(const RenderFrame& frame, const std::vector<const DrawList2D*>& all) override {
    // draws adds up over all calls, while the other counts are overwritten and describe the latest
    // one.
    ++draws;
    items = frame.items.size();
    lists = all.size();
    gui_quads = 0;
    for (const DrawList2D* l : all) gui_quads += l->quads().size();
    lines = frame.debug_lines.size();
  }
};

// The tests rely on the fighter standing at x 3, and on its being the one mesh and the one shadow
// caster.
const char* kScene = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -51],
   "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographic_size": 9.86}}]},
  {"name": "Sun", "euler": [50, 30, 0], "components": [{"type": "Light"}]},
  {"name": "Fighter", "position": [3, 0, 0], "components": [
    {"type": "MeshRenderer", "fields": {"primitive": "capsule", "texture": "assets/textures/skin.png", "cast_shadow": true}},
    {"type": "Prober"}]}
]})";

std::string png_header(int w, int h) {
  // The explicit length of 16 keeps the zero bytes, at which a plain C string would end: 8 of
  // signature, 4 of chunk length, 4 of chunk type.
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  for (int v : {w, h})
    for (int shift : {24, 16, 8, 0}) s.push_back(static_cast<char>((v >> shift) & 0xff));
  // Bit depth 8 and colour type 6, which is RGBA. No picture data follows, so this serves for
  // reading the size and not for decoding.
  return s + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

// The order matters: Prober has to be registered and the files written before the scene that uses
// them starts. render points into the engine that t holds.
struct SystemRig {
  TestEngine t;
  RenderSystem* render = nullptr;
  SystemRig() {
    t.engine->registry().add<Prober>();
    t.dir.write("assets/textures/skin.png", png_header(256, 128));
    t.write_scenes({{"Fight", kScene}});
    t.start("Fight");
    render = render_system(*t.engine);
  }
};

TEST(RenderSystemTest, HeadlessRunsLoadEverythingAndDrawNothing) {
  SystemRig rig;
  ASSERT_NE(rig.render, nullptr);
  for (const char* type : {"Camera", "Light", "MeshRenderer", "ScreenImage"})
    EXPECT_NE(rig.t.engine->registry().find(type), nullptr) << type;
  auto* r = rig.t.find("Fighter")->get_component<MeshRenderer>();
  ASSERT_TRUE(r->texture);
  EXPECT_EQ(r->texture->width(), 256) << "known from the PNG header alone";
  EXPECT_EQ(r->texture->height(), 128);
  rig.t.run_frames(3);
  EXPECT_EQ(rig.render->backend(), nullptr);
  EXPECT_TRUE(rig.render->frame().items.empty()) << "headless builds no frame";
  EXPECT_EQ(rig.render->main_camera(*rig.t.engine), rig.t.find("Cam")->get_component<Camera>());
}

TEST(RenderSystemTest, TheGuiListHoldsOneFrameOfQuads) {
  SystemRig rig;
  for (int i = 0; i < 3; ++i) {
    rig.t.run_frames(1);
    EXPECT_EQ(rig.render->gui_draw_list().quads().size(), 1u) << "frame " << i;
  }
}

TEST(RenderSystemTest, DebugLinesLastTheFrameThatAsksForThem) {
  SystemRig rig;
  rig.t.run_frames(1);
  ASSERT_EQ(rig.render->debug_lines().size(), 1u);
  const DebugLine& l = rig.render->debug_lines()[0];
  EXPECT_EQ(l.from, Vec3(3, 4, 0));
  EXPECT_EQ(l.to, Vec3(-97, 4, 0)) << "100 units along the probe";
  EXPECT_EQ(l.color, Vec4(0, 1, 0, 1));
  rig.t.run_frames(5);
  EXPECT_EQ(rig.render->debug_lines().size(), 1u) << "lines do not pile up";
  // A line asked for after the draw step shows in the next frame.
  rig.t.find("Fighter")->get_component<Prober>()->late_line = true;
  rig.t.run_frames(1);
  // The late line missed this frame, which has just its own ray; the next frame shows that line
  // together with a new ray.
  EXPECT_EQ(rig.render->debug_lines().size(), 1u);
  rig.t.run_frames(1);
  EXPECT_EQ(rig.render->debug_lines().size(), 2u);
}

TEST(RenderSystemTest, ABackendGetsTheSceneTheGuiAndTheOverlayWhenItIsOn) {
  SystemRig rig;
  auto backend = std::make_unique<RecordingBackend>();
  // set_backend takes over the backend, so this plain pointer is kept for reading the counts.
  RecordingBackend* rec = backend.get();
  rig.render->set_backend(std::move(backend));
  rig.t.run_frames(1);
  rig.render->present();
  EXPECT_EQ(rec->draws, 1);
  EXPECT_EQ(rec->items, 1u);
  EXPECT_EQ(rec->gui_quads, 1u);
  EXPECT_EQ(rec->lines, 0u) << "the overlay is off by default";
  EXPECT_EQ(rig.render->frame().shadows.size(), 1u);
  rig.render->set_debug_overlay(true);
  rig.t.run_frames(1);
  rig.render->present();
  EXPECT_EQ(rec->lines, 1u);
  EXPECT_TRUE(rig.render->frame().cameras[0].draws_debug_lines);
  // Another service's list joins once, after the render service's own.
  DrawList2D hud;
  Quad2D q;
  hud.add(q);
  hud.add(q);
  rig.render->add_overlay(&hud);
  // Adding the same list twice must have no effect: one GUI quad and two here make 3, where a
  // double entry would give 5.
  rig.render->add_overlay(&hud);
  rig.render->present();
  EXPECT_EQ(rec->lists, 2u);
  EXPECT_EQ(rec->gui_quads, 3u);
}

}  // namespace
}  // namespace kl
