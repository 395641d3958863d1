// One GUI frame of 500 elements: the pass's calls (pictures, 9-slice picture buttons, text labels,
// boxes in nested groups) and their batching into the 2D draw list, as every frame runs it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "app/Services.hpp"
#include "foundations/AutoResize.hpp"
#include "platform/backend/native/NativeFileSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gui.hpp"
#include "platform/wiring.hpp"

namespace {

using namespace kl;

// The 500 elements are 200 pictures, 100 buttons, 150 labels and 25 × 2 boxes. Styles, picture and
// label strings are made once in the constructor, so that on_gui() spends its time on GUI calls
// and not on building its inputs.
class Screen500 : public Component {
 public:
  static constexpr const char* kTypeName = "Screen500";
  // 64 × 64 texels at four bytes each, every byte 200. Pictures, buttons and boxes all share this
  // one texture.
  std::shared_ptr<Texture> picture = Texture::from_pixels(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200));
  std::shared_ptr<SkinStyle> button_style, label_style;
  std::string labels[150];
  Screen500() {
    button_style = std::make_shared<SkinStyle>();
    button_style->name = "plate";
    button_style->normal = picture;
    button_style->border = {8, 8, 8, 8};
    button_style->padding = {6, 6, 6, 6};
    button_style->alignment = TextAlignment::middle_center;
    label_style = std::make_shared<SkinStyle>();
    label_style->name = "text";
    label_style->font_size = 18;
    for (int i = 0; i < 150; ++i) labels[i] = "Move " + std::to_string(i);
  }
  void on_gui() override {
    Gui& gui = Gui::of(engine());
    // The positions below are laid out for 1280 × 800: 20 columns of 64 or 10 of 128 fill the
    // width, and the last label row starts at 640 + 14 × 10 = 780 and ends at 800.
    AutoResize(engine(), 1280, 800);
    // Column is i % 20 and row is i / 20 in whole numbers: i = 37 gives column 17, row 1, so x =
    // 1088 and y = 40.
    for (int i = 0; i < 200; ++i)  // pictures
      gui.draw_texture(Rect(static_cast<float>(i % 20) * 64, static_cast<float>(i / 20) * 40, 60, 36), picture.get());
    for (int i = 0; i < 100; ++i)  // picture buttons with a 9-slice background
      gui.button(Rect(static_cast<float>(i % 10) * 128, 400 + static_cast<float>(i / 10) * 30, 120, 28), picture.get(),
                 button_style.get());
    for (int i = 0; i < 150; ++i)  // short text labels
      gui.label(Rect(static_cast<float>(i % 10) * 128, 640 + static_cast<float>(i / 10) * 10, 120, 20), labels[i],
                label_style.get());
    for (int g = 0; g < 25; ++g) {  // boxes inside nested groups (power-bar style)
      gui.begin_group(Rect(static_cast<float>(g) * 50, 0, 50, 100));
      gui.box(Rect(0, 0, 50, 100), picture.get(), button_style.get());
      // Placed relative to the outer group. The box inside is 50 wide in a group of 30, so it
      // reaches 20 past the group's right edge, as a partly filled bar does.
      gui.begin_group(Rect(0, 0, 30, 100));
      gui.box(Rect(0, 0, 50, 100), picture.get(), button_style.get());
      gui.end_group();
      gui.end_group();
    }
  }
};

struct World {
  std::string dir;
  // Declared before the engine, which keeps a pointer to it through the config: members are
  // destroyed in reverse order, so the engine goes first.
  NativeFileSystem files;
  std::unique_ptr<Engine> engine;
  GuiSystem* gui = nullptr;
  Screen500* screen = nullptr;
  World() {
    // One folder per process: two benchmark runs side by side must not share it.
    dir = (std::filesystem::temp_directory_path() / ("kickline-bench-gui-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir + "/assets/scenes");
    // The stream is a temporary, closed at the end of this statement, so the scene is fully
    // written before it is loaded below.
    std::ofstream(dir + "/assets/scenes/Bench.json")
        << R"({"objects": [{"name": "Screen", "components": [{"type": "Screen500"}]}]})";
    EngineConfig config;
    config.root = dir;
    config.files = &files;
    engine = std::make_unique<Engine>(config);
    engine->log().set_quiet(true);
    engine->prefs().open_in_memory();
    install_services(*engine, true);
    // Must come before the load, as the scene file names this component type.
    engine->registry().add<Screen500>();
    Status s = engine->scenes().load_file_now("assets/scenes/Bench.json", "Bench");
    if (!s) std::fprintf(stderr, "%s\n", s.message().c_str());
    engine->step(1.0 / 60.0);  // starts the component, loads fonts and rasterises the glyphs once
    gui = engine->system<GuiSystem>();
    screen = engine->scene()->find("Screen")->get_component<Screen500>();
  }
  ~World() { std::filesystem::remove_all(dir); }
  // Drives the GUI system by hand instead of through engine->step(), which keeps the rest of the
  // engine's frame out of the figure.
  void frame() {
    gui->begin_gui_frame(*engine);
    gui->begin_gui_pass(*engine, *screen);
    screen->on_gui();
    gui->end_gui_frame(*engine);
    gui->draw_panels(*engine);
  }
};

void BM_GuiPass500(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    w.frame();
    benchmark::DoNotOptimize(w.gui->draw_list().quads().data());
  }
  // Both counters describe the last frame only; they are not summed over iterations.
  state.counters["elements"] = static_cast<double>(w.gui->record().elements().size());
  state.counters["quads"] = static_cast<double>(w.gui->draw_list().quads().size());
}
BENCHMARK(BM_GuiPass500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
