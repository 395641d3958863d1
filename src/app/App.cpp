#include "app/App.hpp"

#include <cmath>
#include <functional>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>
#include <unistd.h>

#include "app/AutoplayBot.hpp"
#include "app/LaunchLog.hpp"
#include "game/GameComponents.hpp"
#include "app/Options.hpp"
#include "app/Services.hpp"
#include "app/StateDump.hpp"
#include "app/StopSignal.hpp"
#include "app/WindowRunner.hpp"
#include "foundations/GameScenes.hpp"
#include "foundations/StoredKeys.hpp"
#include "platform/backend/glfw/GlfwWindow.hpp"
#include "platform/backend/native/NativeFileSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/gui/GuiSystem.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/wiring.hpp"

namespace kl {

namespace {

std::string default_prefs_path() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/kickline/prefs.json";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/kickline/prefs.json";
  return "kickline-prefs.json";
}

std::string default_root() {
  const char* env = std::getenv("KICKLINE_ROOT");
  if (env && *env) return env;
  return KICKLINE_SOURCE_ROOT;
}

bool is_number(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool write_text(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  return static_cast<bool>(f);
}

}  // namespace

int run_app(int argc, char** argv, const std::function<void(ComponentRegistry&)>& extra_components, AppExit exit) {
  // First of all: a stop that comes while we load still ends the run with the store flushed.
  install_stop_signals();
  launch_mark("main");
  ParsedOptions parsed = parse_options(argc, argv);
  if (parsed.exit_code) return *parsed.exit_code;
  const Options& opt = parsed.options;

  std::vector<FieldOverride> overrides;
  for (const std::string& s : opt.sets) {
    auto o = FieldOverride::parse(s);
    if (!o) {
      std::fprintf(stderr, "kickline: %s\n", o.message().c_str());
      return 2;
    }
    overrides.push_back(*o);
  }

  NativeFileSystem files;
  std::optional<InputScript> script;
  if (!opt.input.empty()) {
    auto bytes = files.read_file(opt.input);
    if (!bytes) {
      std::fprintf(stderr, "kickline: --input: %s\n", bytes.message().c_str());
      return 2;
    }
    auto parsed_script = InputScript::parse(std::string(bytes->begin(), bytes->end()), opt.input);
    if (!parsed_script) {
      std::fprintf(stderr, "kickline: %s\n", parsed_script.message().c_str());
      return 2;
    }
    script = std::move(*parsed_script);
  }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<std::ofstream> state_every;  // --dump-state-every: one line per frame, from 0
  std::int64_t steps_done = 0;
  auto fail_data = [&](const std::string& message) {
    engine->log().error(message);
    engine->trace().flush();
    return 3;
  };
  // The engine up to its start scene, loaded; returns 0, or the exit code to stop with.
  auto prepare = [&](int screen_width, int screen_height) -> int {
    EngineConfig config;
    config.root = opt.root.empty() ? default_root() : opt.root;
    config.files = &files;
    config.seed = opt.seed;
    config.screen_width = screen_width;
    config.screen_height = screen_height;
    engine = std::make_unique<Engine>(config);
    if (!opt.trace.empty()) {
      auto out = std::make_unique<std::ofstream>(opt.trace, std::ios::binary | std::ios::trunc);
      if (!*out) {
        std::fprintf(stderr, "kickline: --trace: cannot write %s\n", opt.trace.c_str());
        return 2;
      }
      engine->trace().open(std::move(out));
    }
    engine->log().set_verbose(opt.verbose);
    engine->input().set_error_sink([&engine](const std::string& text) { engine->log().error(text); });
    register_game_components(engine->registry());
    if (extra_components) extra_components(engine->registry());
    install_services(*engine, opt.headless, /*audio_after_first_frame=*/true);
    if (opt.headless)
      if (auto* gui = engine->system<GuiSystem>()) gui->set_painting(false);
    if (!opt.gui_dump_every.empty()) {
      auto out = std::make_unique<std::ofstream>(opt.gui_dump_every, std::ios::binary | std::ios::trunc);
      if (!*out) {
        std::fprintf(stderr, "kickline: --gui-dump-every: cannot write %s\n", opt.gui_dump_every.c_str());
        return 2;
      }
      if (auto* gui = engine->system<GuiSystem>()) gui->write_dump_every_frame(std::move(out));
    }
    if (!opt.dump_state_every.empty()) {
      state_every = std::make_unique<std::ofstream>(opt.dump_state_every, std::ios::binary | std::ios::trunc);
      if (!*state_every) {
        std::fprintf(stderr, "kickline: --dump-state-every: cannot write %s\n", opt.dump_state_every.c_str());
        return 2;
      }
    }
    engine->scenes().set_overrides(std::move(overrides));
    if (Status opened = engine->prefs().open(opt.prefs.empty() ? default_prefs_path() : opt.prefs); !opened) {
      std::fprintf(stderr, "kickline: --prefs: %s\n", opened.message().c_str());
      return 2;
    }
    Status cat = engine->scenes().load_catalogue("assets/build.json");
    if (!cat) return fail_data(cat.message());
    // The game's own catalogue (it starts with "Startup") holds every scene the game loads by name;
    // test projects with catalogues of their own are not the game's.
    const SceneCatalogue& catalogue = engine->scenes().catalogue();
    if (catalogue.at(0) && catalogue.at(0)->name == scenes::Startup)
      for (const std::string& name : scenes::required())
        if (catalogue.index_of(name) < 0)
          return fail_data("assets/build.json: field 'scenes': no scene named '" + name + "', which the game loads");
    if (auto* input = engine->system<InputSystem>()) {
      Status bindings = input->load_bindings(*engine);
      if (!bindings) return fail_data(bindings.message());
    }
    Status start = is_number(opt.scene) ? engine->scenes().load_now(std::atoi(opt.scene.c_str()))
                   : opt.scene.empty()  ? engine->scenes().load_now(0)
                                        : engine->scenes().load_now(opt.scene);
    if (!start) return fail_data(start.message());
    return 0;
  };

  // In a window, the start scene loads on a second thread while this one opens the window: the
  // GL driver's start-up is much of a launch, and loading makes no GL call (nor does opening the
  // fonts and making the glyph page, which it does next). It loads for the size
  // asked for; each frame gives the engine the window's own. Without a display there is nothing
  // to load for: the window's one line says so.
  std::unique_ptr<GlfwWindow> window;
  int prepared = 0;
  std::optional<FirstStep> first_step;
  if (opt.headless) {
    prepared = prepare(opt.width, opt.height);
  } else {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool display = (x11 && *x11) || (wayland && *wayland);
    GlfwWindow::prepare_environment();
    std::thread loader;
    if (display) loader = std::thread([&] {
      prepared = prepare(opt.width, opt.height);
      // The game shows text within its first second: the fonts and the glyph page, while we wait.
      if (prepared == 0)
        if (auto* gui = engine->system<GuiSystem>()) gui->glyphs().prepare();
      launch_mark("loaded");
      // And its first frame, laid out for the size asked for, with its pictures decoded: the
      // window then has only that frame to draw.
      if (prepared == 0 && may_step_first_frame_ahead(opt) && !stop_requested()) {
        first_step = step_first_frame(*engine, opt);
        launch_mark("ahead");
      }
    });
    auto opened = open_game_window(opt);
    launch_mark("window");
    if (loader.joinable()) loader.join();
    launch_mark("joined");
    if (!opened) {
      std::fprintf(stderr, "kickline: %s; run with --headless to play without a window\n", opened.message().c_str());
      return 1;
    }
    window = std::move(*opened);
    if (!display) prepared = prepare(window->framebuffer_width(), window->framebuffer_height());
  }
  if (prepared) return prepared;
  std::function<void(Engine&)> after_step = [&state_every, &steps_done](Engine& e) {
    if (state_every) {
      nlohmann::ordered_json line;
      line["frame"] = steps_done;
      line["time"] = e.time().unscaled_time;
      nlohmann::ordered_json state = dump_state(e);
      for (auto& [key, value] : state.items()) line[key] = std::move(value);
      *state_every << line.dump() << '\n';
    }
    ++steps_done;
  };

  std::optional<AutoplayBot> bot;
  if (opt.autoplay) bot.emplace(opt.seed, opt.matches);
  // Without the bot, --matches ends a scripted run once that many result screens have raised their
  // advert flag (balance runs stop when their match is decided).
  int decided = 0;
  if (!opt.autoplay && opt.matches > 0)
    engine->trace().add_listener("prefs", [&decided, &opt, e = engine.get()](const std::string& event, const TraceFields& f) {
      if (event != "prefs" || f.value("value", nlohmann::ordered_json()) != 1) return;
      const std::string key = f.value("key", std::string());
      if ((key == keys::LvlCompleteAdCallDB || key == keys::LvlFailedAdCallDB) && ++decided >= opt.matches)
        e->request_quit();
    });
  // Before every frame: the bot's presses, and a stop signal turned into a quit.
  std::function<void(Engine&)> autoplay = [&bot](Engine& e) {
    if (stop_requested()) e.request_quit();
    if (bot) bot->before_step(e);
  };

  int exit_code = 0;
  if (window) exit_code = run_window(*engine, *window, opt, script, fail_data, autoplay, after_step, first_step);

  // The headless clock: frame n starts at n / fps, exactly.
  const double dt = 1.0 / opt.fps;
  std::int64_t last_frame = -1;  // run until quit
  if (opt.frames) last_frame = *opt.frames;
  if (opt.seconds) last_frame = static_cast<std::int64_t>(std::ceil(*opt.seconds * opt.fps - 1e-9));
  for (std::int64_t n = 0; !window && (last_frame < 0 || n < last_frame); ++n) {
    double start_time = static_cast<double>(n) / opt.fps;
    if (script) script->feed_until(start_time, [&](const InputEvent& e) { engine->input().queue(e); });
    if (autoplay) autoplay(*engine);
    engine->set_frame_start_time(start_time);
    Status s = engine->step(dt);
    if (!s) {
      exit_code = fail_data(s.message());
      break;
    }
    after_step(*engine);
    if (engine->quit_requested()) break;
  }

  launch_mark("ran");
  engine->shutdown();
  launch_mark("shutdown");
  for (const FieldOverride& o : engine->scenes().overrides())
    if (!o.matched) engine->log().warning("--set '" + o.text + "' matched no object in any loaded scene");
  if (!opt.dump_state.empty() && !write_text(opt.dump_state, dump_state(*engine).dump(2) + "\n")) {
    std::fprintf(stderr, "kickline: --dump-state: cannot write %s\n", opt.dump_state.c_str());
    if (exit_code == 0) exit_code = 2;
  }
  if (auto* gui = engine->system<GuiSystem>();
      gui && !opt.gui_dump.empty() && !write_text(opt.gui_dump, gui->dump().dump(1) + "\n")) {
    std::fprintf(stderr, "kickline: --gui-dump: cannot write %s\n", opt.gui_dump.c_str());
    if (exit_code == 0) exit_code = 2;
  }
  engine->trace().flush();
  if (bot) std::printf("%s\n", bot->summary().c_str());
  launch_mark("written");
  // (Runs that write a line per frame keep the orderly end: their streams close with it.)
  if (exit == AppExit::quick && window && opt.frames && !state_every && opt.gui_dump_every.empty()) {
    // The store is flushed and every file written. What the scene's teardown says still reaches
    // the trace, as it would at an orderly end; the window, the GL objects and the memory go
    // with the process.
    engine->scenes().unload();
    engine->trace().flush();
    std::fflush(nullptr);
    launch_mark("returned");
    _exit(exit_code);
  }
  return exit_code;
}

}  // namespace kl
