#include "app/WindowRunner.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <deque>
#include <vector>

#include "app/LaunchLog.hpp"
#include "app/Options.hpp"
#include "app/Services.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/backend/gl/GlRenderer.hpp"
#include "platform/backend/glfw/GlfwWindow.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gui/GuiSystem.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/render/PngWriter.hpp"
#include "platform/render/FramePictures.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Texture.hpp"
#include "platform/wiring.hpp"

namespace kl {

namespace {

constexpr double kLongestFrame = 0.1;        // a stall (a drag of the window) never becomes a leap
constexpr double kScreenshotFrame = 1.0 / 60.0;

// Milliseconds of the last frames' step and draw: with --verbose their medians end the run, measured
// as the browser build measures its own (the page's kl_frame_ms), so the two can be set side by side.
class FrameTimes {
 public:
  static double now_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  void keep(std::deque<double>& v, double ms) {
    if (v.size() >= kKept) v.pop_front();
    v.push_back(ms);
  }
  static double median(const std::deque<double>& v) {
    if (v.empty()) return 0.0;
    std::vector<double> s(v.begin(), v.end());
    std::nth_element(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2), s.end());
    return s[s.size() / 2];
  }
  std::deque<double> step, draw;

 private:
  static constexpr std::size_t kKept = 600;
};

// Where linked shader programs are kept between launches: $KICKLINE_PROGRAM_CACHE (set empty: nowhere),
// else the user's cache folder.
std::string program_cache_dir() {
  if (const char* dir = std::getenv("KICKLINE_PROGRAM_CACHE")) return dir;
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/kickline/programs";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.cache/kickline/programs";
  return {};
}

}  // namespace

bool may_step_first_frame_ahead(const Options& opt) {
  return opt.input.empty() && !opt.autoplay && opt.dump_state_every.empty() && opt.gui_dump_every.empty() &&
         (!opt.frames || *opt.frames > 0);  // --frames 0 shows, and so steps, nothing
}

FirstStep step_first_frame(Engine& engine, const Options& opt) {
  FirstStep first;
  first.width = opt.width;
  first.height = opt.height;
  engine.set_screen_size(opt.width, opt.height);
  auto* render = engine.system<RenderSystem>();
  if (render) render->set_building_frames(true);
  if (!opt.screenshot.empty()) engine.set_frame_start_time(0.0);  // a screenshot run's exact clock
  first.status = engine.step(kScreenshotFrame);
  if (!first.status) return first;
  // Decoded here, the pictures are the window's to upload; nothing else reads them until then.
  if (render) {
    if (auto* gui = engine.system<GuiSystem>()) render->add_overlay(&gui->draw_list());
    for_each_picture(render->frame(), render->lists(), [](const Texture* t) { t->pixels(); });
  }
  return first;
}

Result<std::unique_ptr<GlfwWindow>> open_game_window(const Options& opt) {
  WindowSettings settings;
  settings.width = opt.width;
  settings.height = opt.height;
  settings.vsync = opt.screenshot.empty();  // a screenshot run goes as fast as it can
  return GlfwWindow::open(settings);
}

int run_window(Engine& engine, GlfwWindow& window, const Options& opt, std::optional<InputScript>& script,
               const std::function<int(const std::string&)>& fail,
               const std::function<void(Engine&)>& before_step,
               const std::function<void(Engine&)>& after_step, const std::optional<FirstStep>& first) {
  auto* render = engine.system<RenderSystem>();
  if (!render) {
    std::fprintf(stderr, "kickline: no render service installed\n");
    return 1;
  }
  auto made = GlRenderer::create(program_cache_dir());
  if (!made) {
    std::fprintf(stderr, "kickline: %s\n", made.message().c_str());
    return 1;
  }
  GlRenderer* gl = made->get();
  launch_mark("renderer");
  // Smooth edges, except on a software renderer where every sample costs CPU and the frame rate
  // matters more; screenshots get them unless --multisample says otherwise.
  gl->set_multisampling(opt.multisample.value_or(!opt.screenshot.empty() || !gl->software() ? 4 : 0));
  gl->set_deferred_mips(opt.screenshot.empty());
  render->set_backend(std::move(*made));
  render->set_debug_overlay(opt.debug_overlay);
  // The GUI keeps its own list of the GUI passes, the panels and the touch controls.
  if (auto* gui = engine.system<GuiSystem>()) render->add_overlay(&gui->draw_list());

  window.on_input = [&](const InputEvent& e) {
    if (e.kind == InputEvent::Kind::key_down && (e.key == Key::F3 || e.key == Key::F1)) render->set_debug_overlay(!render->debug_overlay());
    engine.input().queue(e);
  };
  window.on_focus = [&](bool focused) {
    if (focused) return;
    engine.input().release_all();
    engine.on_focus_lost();
  };

  const bool shooting = !opt.screenshot.empty();
  int exit_code = 0;
  bool shot = false;
  double frame_time = kScreenshotFrame;
  double last_clock = window.clock();
  FrameTimes times;
  for (std::int64_t frame = 0;; ++frame) {
    // --frames N: stop once N frames have been shown (start-up measurements use 1).
    if (opt.frames && frame >= *opt.frames) break;
    window.poll_events();
    if (window.close_requested()) {
      engine.request_quit();
      break;
    }
    if (!shooting && (window.framebuffer_width() <= 0 || window.framebuffer_height() <= 0)) {
      // Minimised: the game holds until the window is back, and the gap does not count as play.
      window.wait_events(kLongestFrame);
      last_clock = window.clock();
      continue;
    }
    engine.set_screen_size(window.framebuffer_width(), window.framebuffer_height());
    // Screenshot runs keep the headless runner's exact clock: frame n starts at n / 60.
    const double start = shooting ? static_cast<double>(frame) * kScreenshotFrame : engine.time().unscaled_time;
    double began = 0.0;
    Status s;
    if (frame == 0 && first && first->width == window.framebuffer_width() && first->height == window.framebuffer_height()) {
      s = first->status;
    } else {
      if (script) script->feed_until(start, [&](const InputEvent& e) { engine.input().queue(e); });
      if (before_step) before_step(engine);
      if (shooting) engine.set_frame_start_time(start);
      began = FrameTimes::now_ms();
      s = engine.step(frame_time);
      times.keep(times.step, FrameTimes::now_ms() - began);
    }
    if (frame == 0) launch_mark("stepped");
    if (!s) {
      exit_code = fail(s.message());
      break;
    }
    if (after_step) after_step(engine);
    began = FrameTimes::now_ms();
    render->present();
    times.keep(times.draw, FrameTimes::now_ms() - began);
    if (frame == 0) launch_mark("drawn");
    if (shooting && start + 1e-9 >= opt.screenshot_at) {
      int w = window.framebuffer_width(), h = window.framebuffer_height();
      Status written = write_png(opt.screenshot, w, h, gl->read_pixels(w, h));
      if (!written) {
        std::fprintf(stderr, "kickline: --screenshot: %s\n", written.message().c_str());
        exit_code = 2;
      }
      shot = true;
      break;
    }
    window.swap_buffers();
    if (frame == 0) launch_mark("shown");
    // The first frame is up: now the sound device, which the player cannot hear before it anyway.
    // A run that ends with this frame (--frames, a quit) would only open it to close it again.
    const bool last_frame = engine.quit_requested() || (opt.frames && frame + 1 >= *opt.frames);
    if (auto* audio = engine.system<AudioSystem>(); audio && audio->awaiting_device() && !last_frame)
      audio->attach_device(open_audio_device(engine, false));
    if (engine.quit_requested()) break;
    if (!shooting) {
      double now = window.clock();
      frame_time = std::clamp(now - last_clock, 0.0, kLongestFrame);
      last_clock = now;
    }
  }
  if (opt.verbose) {
    std::fprintf(stderr, "kickline: median step %.3f ms, median draw %.3f ms (the last %zu frames)\n",
                 FrameTimes::median(times.step), FrameTimes::median(times.draw), times.step.size());
  }
  // The handlers point into this run; the window outlives it.
  window.on_input = nullptr;
  window.on_focus = nullptr;
  if (shooting && !shot && exit_code == 0) {
    std::fprintf(stderr, "kickline: --screenshot: the run ended at %.3f s, before --screenshot-at %.3f s\n",
                 engine.time().unscaled_time, opt.screenshot_at);
    exit_code = 1;
  }
  return exit_code;
}

}  // namespace kl
