// One displayed frame at 1280 x 800 on Mesa's software renderer: a fight-like scene (two lit,
// skinned characters with limbs, a floor, blob shadows) and a full-screen GUI of 500 quads; step,
// draw, finish, present. The same with the game's art (the dojo, two heroes) under that GUI, and
// the shipped first fight itself with its own HUD, played by the autoplay bot. Reported: the real
// time of the frame, the main thread's CPU time, and the CPU time of every thread (the software
// renderer rasterizes on threads of its own).
// Needs a display; without one it runs itself under xvfb-run, or says why it cannot.
//   KICKLINE_BENCH_PNG=file.png (test shapes), KICKLINE_BENCH_FIGHT_PNG=file.png (the game's art),
//   KICKLINE_BENCH_SHIPPED_PNG=file.png (the shipped fight) also write the last frame as a picture.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/AutoplayBot.hpp"
#include "app/Services.hpp"
#include "game/GameComponents.hpp"
#include "platform/backend/gl/GlRenderer.hpp"
#include "platform/backend/glfw/GlfwWindow.hpp"
#include "platform/backend/native/NativeFileSystem.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gui/GuiSystem.hpp"
#include "platform/render.hpp"
#include "platform/render/PngWriter.hpp"
#include "platform/wiring.hpp"

namespace kl {
namespace {

constexpr int kJoints = 8;

// A tube of `kJoints` bones standing on the floor: a body that bends as its joints turn.
std::shared_ptr<MeshData> skinned_body() {
  auto m = std::make_shared<MeshData>();
  const int rings = 32, segments = 32;
  const float height = 4.0f, radius = 0.7f;
  for (int r = 0; r <= rings; ++r) {
    float v = float(r) / float(rings);
    float y = v * height;
    float bulge = radius * (0.75f + 0.25f * std::sin(v * 3.14159f));
    float joint = v * float(kJoints - 1);
    auto j0 = static_cast<std::uint16_t>(std::floor(joint));
    auto j1 = static_cast<std::uint16_t>(std::min(int(j0) + 1, kJoints - 1));
    float w1 = joint - float(j0);
    for (int s = 0; s <= segments; ++s) {
      float a = float(s) / float(segments) * 6.28318f;
      Vertex vx;
      vx.normal = Vec3(std::sin(a), 0.0f, std::cos(a));
      vx.position = Vec3(vx.normal.x * bulge, y, vx.normal.z * bulge);
      vx.uv = Vec2(float(s) / float(segments), v);
      vx.joints = {j0, j1, 0, 0};
      vx.weights = Vec4(1.0f - w1, w1, 0.0f, 0.0f);
      m->vertices.push_back(vx);
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      auto i = static_cast<std::uint32_t>(r * (segments + 1) + s);
      auto up = i + static_cast<std::uint32_t>(segments + 1);
      m->indices.insert(m->indices.end(), {i, up, i + 1, i + 1, up, up + 1});
    }
  m->skinned = true;
  m->compute_bounds();
  return m;
}

// Fills the GUI list the way a screen of labels and buttons does: 500 quads over the whole screen,
// alternating between a glyph atlas, a button sheet and plain colour.
class GuiLoad : public Component {
 public:
  static constexpr const char* kTypeName = "GuiLoad";
  std::shared_ptr<Texture> glyphs, buttons;
  void on_gui() override {
    DrawList2D& list = render_system(engine())->gui_draw_list();
    float w = float(engine().screen_width()) / 25.0f, h = float(engine().screen_height()) / 20.0f;
    for (int i = 0; i < 500; ++i) {
      float x = float(i % 25) * w, y = float(i / 25) * h;
      Quad2D q;
      q.corners[0] = Vec2(x + 2, y + 2);
      q.corners[1] = Vec2(x + w - 2, y + 2);
      q.corners[2] = Vec2(x + w - 2, y + h - 2);
      q.corners[3] = Vec2(x + 2, y + h - 2);
      int kind = i % 3;
      q.texture = kind == 0 ? glyphs.get() : kind == 1 ? buttons.get() : nullptr;
      q.color = kind == 2 ? Vec4(0.1f, 0.1f, 0.15f, 0.35f) : Vec4(1.0f, 1.0f, 1.0f, 0.6f);
      q.uv_min = Vec2(float(i % 8) / 8.0f, 0.0f);
      q.uv_max = q.uv_min + Vec2(0.125f, 1.0f);
      list.add(q);
    }
    list.keep(glyphs);
    list.keep(buttons);
  }
};

std::shared_ptr<Texture> test_texture(int size, int seed) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size * 4));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::size_t i = static_cast<std::size_t>((y * size + x) * 4);
      bool on = ((x / 8 + y / 8 + seed) % 2) == 0;
      px[i] = static_cast<std::uint8_t>(on ? 230 : 40 + seed * 60);
      px[i + 1] = static_cast<std::uint8_t>(on ? 220 : 90);
      px[i + 2] = static_cast<std::uint8_t>(on ? 200 : 160);
      px[i + 3] = static_cast<std::uint8_t>(on ? 255 : 120);
    }
  return Texture::from_pixels(size, size, std::move(px));
}

const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -51], "euler": [10, 0, 0],
   "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographic_size": 9.86, "clear_color": [0.32, 0.45, 0.62, 1]}}]},
  {"name": "Sun", "euler": [50, 30, 0], "components": [{"type": "Light"}]},
  {"name": "Stage", "position": [0, -10, 0], "scale": [80, 20, 30],
   "components": [{"type": "MeshRenderer", "fields": {"primitive": "cube", "color": [0.62, 0.56, 0.48, 1]}}]},
  {"name": "Backdrop", "position": [0, 18, 16], "scale": [100, 40, 1],
   "components": [{"type": "MeshRenderer", "fields": {"primitive": "quad", "color": [0.75, 0.8, 0.88, 1], "unlit": true}}]},
  {"name": "Gui", "components": [{"type": "GuiLoad"}]}
]})";

// The same frame with the game's own art: the dojo stage and two heroes, posed joint by joint.
const char* kFightScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 5, -51], "euler": [4, 0, 0],
   "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographic_size": 9.86, "clear_color": [0.2, 0.16, 0.12, 1]}}]},
  {"name": "Sun", "euler": [54.6, -37.9, 0],
   "components": [{"type": "Light", "fields": {"color": [1, 0.9, 0.75, 1], "ambient_color": [0.46, 0.4, 0.34, 1]}}]},
  {"name": "Stage", "components": [{"type": "SkinnedModel", "fields": {"model": "assets/models/arenas/dojo.glb"}}]},
  {"name": "P1", "position": [-4, 0, 0], "euler": [0, 90, 0],
   "components": [{"type": "SkinnedModel", "fields": {"model": "assets/models/heroes/kwame.glb", "cast_shadow": true}}]},
  {"name": "P2", "position": [4, 0, 0], "euler": [0, -90, 0],
   "components": [{"type": "SkinnedModel", "fields": {"model": "assets/models/heroes/sena.glb", "cast_shadow": true}}]},
  {"name": "Gui", "components": [{"type": "GuiLoad"}]}
]})";

void collect_joints(SceneObject& o, std::vector<SceneObject*>& out) {
  for (const char* name : {"Spine", "Chest", "L_UpperArm", "R_UpperArm", "L_LowerArm", "R_LowerArm", "L_UpLeg", "R_UpLeg"})
    if (o.name() == name) out.push_back(&o);
  for (SceneObject* c : o.children()) collect_joints(*c, out);
}

struct Character {
  SceneObject* root = nullptr;
  std::vector<SceneObject*> joints;
};

Character add_character(Scene& scene, const std::shared_ptr<MeshData>& body, Vec3 at, Vec4 colour) {
  Character c;
  c.root = &scene.create_object("Fighter");
  c.root->transform().set_position(at);
  SceneObject* parent = c.root;
  for (int j = 0; j < kJoints; ++j) {
    SceneObject& joint = scene.create_object("Joint" + std::to_string(j), parent);
    joint.transform().set_local_position(Vec3(0.0f, j == 0 ? 0.0f : 4.0f / float(kJoints - 1), 0.0f));
    c.joints.push_back(&joint);
    parent = &joint;
  }
  auto* r = c.root->add_component<MeshRenderer>();
  r->mesh = body;
  r->color = colour;
  r->cast_shadow = true;
  for (SceneObject* j : c.joints) {
    r->bones.emplace_back(&j->transform(), j->life_token());
    r->inverse_bind.push_back(glm::inverse(c.root->transform().world_to_local() * j->transform().local_to_world()));
  }
  // Head, arms and legs hang off the joints, as a model's limbs do.
  auto limb = [&](SceneObject* under, const char* primitive, Vec3 pos, Vec3 scale, Vec4 col) {
    SceneObject& o = scene.create_object(primitive, under);
    o.transform().set_local_position(pos);
    o.transform().set_local_scale(scale);
    auto* lr = o.add_component<MeshRenderer>();
    lr->primitive = primitive;
    lr->color = col;
    lr->cast_shadow = true;
  };
  Vec4 skin(0.9f, 0.72f, 0.58f, 1.0f);
  limb(c.joints[kJoints - 1], "sphere", Vec3(0, 0.9f, 0), Vec3(1.2f), skin);
  limb(c.joints[kJoints - 2], "capsule", Vec3(-1.0f, -0.6f, 0), Vec3(0.4f, 0.9f, 0.4f), skin);
  limb(c.joints[kJoints - 2], "capsule", Vec3(1.0f, -0.6f, 0), Vec3(0.4f, 0.9f, 0.4f), skin);
  limb(c.root, "capsule", Vec3(-0.35f, 0.0f, 0), Vec3(0.45f, 0.8f, 0.45f), colour * 0.7f);
  limb(c.root, "capsule", Vec3(0.35f, 0.0f, 0), Vec3(0.45f, 0.8f, 0.45f), colour * 0.7f);
  return c;
}

// What the frame shows (the benchmark's second argument).
enum class Art { test_shapes = 0, game_art = 1, shipped_fight = 2 };

struct BenchWorld {
  std::filesystem::path dir;
  NativeFileSystem files;
  std::unique_ptr<GlfwWindow> window;
  std::unique_ptr<Engine> engine;
  GlRenderer* gl = nullptr;
  std::vector<Character> fighters;
  std::optional<AutoplayBot> bot;

  bool open_window(std::string& why) {
    WindowSettings ws;
    ws.vsync = false;
    auto w = GlfwWindow::open(ws);
    if (!w) {
      why = w.message();
      return false;
    }
    window = std::move(*w);
    return true;
  }

  bool attach_renderer(int samples, std::string& why) {
    auto made = GlRenderer::create();
    if (!made) {
      why = made.message();
      return false;
    }
    gl = made->get();
    gl->set_multisampling(samples);
    render_system(*engine)->set_backend(std::move(*made));
    return true;
  }

  // A quiet engine over `root`, sized to the window, with an in-memory store.
  void make_engine(const std::string& root) {
    EngineConfig config;
    config.root = root;
    config.files = &files;
    config.screen_width = window->framebuffer_width();
    config.screen_height = window->framebuffer_height();
    engine = std::make_unique<Engine>(config);
    engine->log().set_quiet(true);
    engine->prefs().open_in_memory();
  }

  bool load_scene(const char* name, std::string& why) {
    Status s = engine->scenes().load_catalogue("assets/build.json");
    if (s) s = engine->scenes().load_now(name);
    if (!s) why = s.message();
    return s.is_ok();
  }

  // The game's first fight from its own catalogue, as a window run draws it: the HUD and touch
  // controls over the dojo, the autoplay bot at the buttons, eight seconds in.
  bool open_shipped_fight(int samples, std::string& why) {
    if (!open_window(why)) return false;
    make_engine(KICKLINE_SOURCE_ROOT);
    register_game_components(engine->registry());
    install_services(*engine, false);
    if (!attach_renderer(samples, why)) return false;
    if (auto* gui = engine->system<GuiSystem>()) render_system(*engine)->add_overlay(&gui->draw_list());
    if (!load_scene("Levela0", why)) return false;
    bot.emplace(1, 0);
    for (int i = 0; i < 8 * 60; ++i) {
      bot->before_step(*engine);
      engine->step(1.0 / 60.0);
    }
    return true;
  }

  bool open(int samples, Art art, std::string& why) {
    if (art == Art::shipped_fight) return open_shipped_fight(samples, why);
    const bool game_art = art == Art::game_art;
    dir = std::filesystem::temp_directory_path() / ("kickline-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "assets/scenes");
    std::ofstream(dir / "assets/scenes/bench.json") << (game_art ? kFightScene : kScene);
    if (game_art) {
      std::filesystem::path models = std::filesystem::path(KICKLINE_SOURCE_ROOT) / "assets/models";
      if (!std::filesystem::exists(models / "heroes/kwame.glb")) {
        why = "the game's models are not in assets/models";
        return false;
      }
      std::filesystem::create_directory_symlink(models, dir / "assets/models");
    }
    std::ofstream(dir / "assets/build.json") << R"({"scenes": [{"name": "Bench", "file": "assets/scenes/bench.json"}]})";
    if (!open_window(why)) return false;
    make_engine(dir.string());
    engine->registry().add<GuiLoad>();
    install_services(*engine, false);
    if (!attach_renderer(samples, why)) return false;
    if (!load_scene("Bench", why)) return false;
    Scene& scene = *engine->scene();
    auto* gui = scene.find("Gui")->get_component<GuiLoad>();
    gui->glyphs = test_texture(256, 0);
    gui->buttons = test_texture(256, 1);
    if (game_art) {
      for (const char* name : {"P1", "P2"}) {
        Character c;
        c.root = scene.find(name);
        c.joints.push_back(c.root);
        collect_joints(*c.root, c.joints);
        fighters.push_back(c);
      }
      return true;
    }
    auto body = skinned_body();
    fighters.push_back(add_character(scene, body, Vec3(-3, 0, 0), Vec4(0.9f, 0.75f, 0.2f, 1)));
    fighters.push_back(add_character(scene, body, Vec3(3, 0, 0), Vec4(0.75f, 0.15f, 0.12f, 1)));
    return true;
  }

  // Real seconds spent in each part of the frames so far: the step, handing the frame to GL, the
  // wait for the rasteriser, the swap.
  struct Phases {
    double step = 0, submit = 0, finish = 0, swap = 0;
  } phases;

  // One displayed frame: pose, step, draw, present, and wait until the renderer is done.
  void frame(double t) {
    using clock = std::chrono::steady_clock;
    auto seconds = [](clock::time_point a, clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    const clock::time_point start = clock::now();
    for (std::size_t f = 0; f < fighters.size(); ++f)
      for (std::size_t j = 1; j < fighters[f].joints.size(); ++j)
        fighters[f].joints[j]->transform().set_local_rotation(
            quat_from_euler_degrees(Vec3(0.0f, 0.0f, 6.0f * float(std::sin(t * 2.0 + double(f))))));
    window->poll_events();
    if (bot) bot->before_step(*engine);
    engine->step(1.0 / 60.0);
    const clock::time_point stepped = clock::now();
    render_system(*engine)->present();
    const clock::time_point submitted = clock::now();
    glFinish();
    const clock::time_point finished = clock::now();
    window->swap_buffers();
    const clock::time_point swapped = clock::now();
    phases.step += seconds(start, stepped);
    phases.submit += seconds(stepped, submitted);
    phases.finish += seconds(submitted, finished);
    phases.swap += seconds(finished, swapped);
  }

  ~BenchWorld() {
    engine.reset();
    window.reset();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

double process_cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Arguments: the multisampling of the frame, and what it shows (0 test shapes, 1 the game's art
// under the 500-quad GUI, 2 the shipped first fight with its own HUD).
void BM_RenderFrame(benchmark::State& state) {
  BenchWorld world;
  std::string why;
  if (!world.open(static_cast<int>(state.range(0)), static_cast<Art>(state.range(1)), why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  double t = 0.0;
  for (int i = 0; i < 10; ++i) world.frame(t += 1.0 / 60.0);  // uploads and warm-up
  double cpu_before = process_cpu_seconds();
  world.phases = {};
  for (auto _ : state) world.frame(t += 1.0 / 60.0);
  // Every thread of the process: the software renderer rasterizes on threads of its own.
  const double per_frame_ms = 1000.0 / double(state.iterations());
  state.counters["all_threads_cpu_ms"] = (process_cpu_seconds() - cpu_before) * per_frame_ms;
  // Where the real time goes: the step (GUI painting included), the GL calls of the draw (the
  // software renderer shades vertices and bins triangles on this thread), the wait for its
  // rasteriser threads, and the swap.
  state.counters["step_ms"] = world.phases.step * per_frame_ms;
  state.counters["submit_ms"] = world.phases.submit * per_frame_ms;
  state.counters["finish_ms"] = world.phases.finish * per_frame_ms;
  state.counters["swap_ms"] = world.phases.swap * per_frame_ms;
  state.counters["draw_calls"] = world.gl->draw_calls();
  state.counters["width"] = world.window->framebuffer_width();
  state.counters["height"] = world.window->framebuffer_height();
  const char* const pngs[] = {"KICKLINE_BENCH_PNG", "KICKLINE_BENCH_FIGHT_PNG", "KICKLINE_BENCH_SHIPPED_PNG"};
  const char* png = std::getenv(pngs[state.range(1)]);
  if (png) {
    int w = world.window->framebuffer_width(), h = world.window->framebuffer_height();
    render_system(*world.engine)->present();
    write_png(png, w, h, world.gl->read_pixels(w, h));
  }
}
// A window on a software renderer draws with no multisampling (what a player on such a machine
// gets); screenshots and real GPUs draw with 4.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"samples", "game_art"})
    ->Args({0, 0})
    ->Args({4, 0})
    ->Args({0, 1})
    ->Args({4, 1})
    ->Args({0, 2})
    ->Args({4, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kl

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    if (!std::getenv("KICKLINE_BENCH_UNDER_XVFB") && std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
      setenv("KICKLINE_BENCH_UNDER_XVFB", "1", 1);
      std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                 const_cast<char*>("-screen 0 1920x1080x24")};
      for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
      args.push_back(nullptr);
      execvp("xvfb-run", args.data());
    }
    std::printf("bench_render_frame: skipped: no display (install xvfb, or run under xvfb-run)\n");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
