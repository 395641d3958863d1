/*
 * Runs the game inside a browser page. start() opens the canvas, builds the engine, hooks in the
 * loaders and the renderer and loads the first scene; frame() then does one round of input, late
 * files, stepping, drawing and saving, and returns to the browser. Sounds and pictures whose files
 * are still on their way are handed out as placeholders and kept in two lists that frame() works
 * through. start() must succeed before frame() is called, and once stopped_ is set, frame(),
 * leave() and back() do nothing.
 */
#include "app/web/WebGame.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/GameComponents.hpp"
#include "app/Services.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/backend/gl/GlRenderer.hpp"
#include "platform/backend/web/ConsoleLineStream.hpp"
#include "platform/backend/web/WebCanvas.hpp"
#include "platform/backend/web/WebPage.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gui/GuiSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Texture.hpp"
#include "platform/wiring.hpp"

namespace kl {

namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;  // a stalled tab never becomes a leap into the fight
// A phone may close a backgrounded tab without warning: changed saves go out this soon.
constexpr double kSaveDelay = 0.5;
constexpr const char* kRoot = "/kl";
constexpr const char* kPrefsFile = "/save/prefs.json";

// Digits only, so "3" picks a build index, while "-1", "3a" and an empty string do not count as
// numbers.
bool is_number(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

WebGame::WebGame(WebOptions options) : options_(std::move(options)) {}
// Defined here, where the types that the header only forward-declares are complete, as unique_ptr
// needs in order to delete them.
WebGame::~WebGame() = default;

bool WebGame::start() {
  auto canvas = WebCanvas::open();
  if (!canvas) {
    web_page::show_fault(canvas.message());
    return false;
  }
  canvas_ = std::move(*canvas);

  EngineConfig config;
  config.root = kRoot;
  // files_ is declared before engine_, so it is destroyed after the engine that was given its
  // address.
  config.files = &files_;
  config.seed = options_.seed;
  config.screen_width = canvas_->width();
  config.screen_height = canvas_->height();
  engine_ = std::make_unique<Engine>(config);
  Engine& engine = *engine_;
  if (options_.trace) engine.trace().open(std::make_unique<ConsoleLineStream>());
  for (const std::string& word : options_.unknown)
    engine.log().warning("the page's address asks for '" + word + "', which this build does not know");
  engine.input().set_error_sink([&engine](const std::string& text) { engine.log().error(text); });
  register_game_components(engine.registry());
  install_services(engine, false);
  load_late_sounds();
  load_late_pictures();
  engine.scenes().set_ready_check([](const std::string& file) { return web_page::scene_ready(file); });

  render_ = engine.system<RenderSystem>();
  auto made = GlRenderer::create();
  if (!render_ || !made) {
    web_page::show_fault(made ? "no render service" : made.message());
    return false;
  }
  // The context smooths edges itself (antialias), which costs a phone less than a target of ours.
  (*made)->set_multisampling(0);
  render_->set_backend(std::move(*made));
  if (auto* gui = engine.system<GuiSystem>()) render_->add_overlay(&gui->draw_list());

  canvas_->on_input = [&engine](const InputEvent& e) { engine.input().queue(e); };
  canvas_->on_visibility = [this](bool visible) {
    if (visible) {
      resumed_ = true;
      return;
    }
    // A key released while the page is hidden may never be reported, so held keys are let go now
    // rather than stay down on return.
    engine_->input().release_all();
    engine_->on_focus_lost();  // flushes the store
  };

  // The store is read only now: the page started the game after the saves came from IndexedDB.
  engine.prefs().open(kPrefsFile);
  Status cat = engine.scenes().load_catalogue("assets/build.json");
  Status first = cat;
  if (first) {
    const std::string& s = options_.scene;
    // scene=3 loads build index 3, scene=Levela0 loads by name, and an empty option loads index 0.
    // If the catalogue failed, this is skipped and its error is the one shown.
    first = is_number(s) ? engine.scenes().load_now(std::atoi(s.c_str()))
            : s.empty()  ? engine.scenes().load_now(0)
                         : engine.scenes().load_now(s);
  }
  if (!first) {
    engine.log().error(first.message());
    web_page::show_fault(first.message());
    return false;
  }
  if (options_.autoplay) bot_.emplace(options_.seed, 0);
  last_clock_ = web_page::clock();
  last_flush_ = last_clock_;
  return true;
}

void WebGame::load_late_sounds() {
  AssetStore& store = engine_->assets();
  store.register_loader(AudioClip::kKind, [this](const std::string& path, AssetStore& s) -> Result<std::shared_ptr<Asset>> {
    const std::string file = s.absolute(path);
    // Only a file that is absent but on its way gets a placeholder. The list shares the clip with
    // the asset store's caller, so fill_late_sounds() fills the very object that was handed out.
    if (!files_.exists(file) && web_page::file_coming(file)) {
      awaiting_.push_back(AudioClip::awaiting(path));
      return std::shared_ptr<Asset>(awaiting_.back());
    }
    return AudioClip::load(path, s);
  });
}

void WebGame::fill_late_sounds() {
  // The index moves on only past clips still waiting, since an erase shifts the next clip into
  // slot i. A clip leaves the list even when its bytes cannot be read or used, so a bad file is
  // logged once and not every frame.
  for (std::size_t i = 0; i < awaiting_.size();) {
    AudioClip& clip = *awaiting_[i];
    const std::string file = engine_->assets().absolute(clip.path());
    if (!files_.exists(file)) {
      ++i;
      continue;
    }
    auto bytes = engine_->assets().read_bytes(clip.path());
    Status s = bytes ? clip.arrive(std::move(*bytes)) : Status(bytes.error());
    if (!s) engine_->log().error(s.message());  // the clip stays silent
    else if (auto* audio = engine_->system<AudioSystem>()) audio->clip_arrived(*engine_, clip);
    awaiting_.erase(awaiting_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void WebGame::load_late_pictures() {
  engine_->assets().register_loader(Texture::kKind, [this](const std::string& path, AssetStore& s) -> Result<std::shared_ptr<Asset>> {
    const std::string file = s.absolute(path);
    if (files_.exists(file) || !web_page::file_coming(file)) return Texture::load(path, s);
    int width = 0, height = 0;
    if (!web_page::coming_picture_size(file, width, height))
      return Error{path + ": the page's index gives no size for this picture of a later pack"};
    awaiting_pictures_.push_back(Texture::awaiting(path, width, height));
    return std::shared_ptr<Asset>(awaiting_pictures_.back());
  });
}

void WebGame::fill_late_pictures() {
  for (std::size_t i = 0; i < awaiting_pictures_.size();) {
    Texture& picture = *awaiting_pictures_[i];
    if (!files_.exists(engine_->assets().absolute(picture.path()))) {
      ++i;
      continue;
    }
    auto bytes = engine_->assets().read_bytes(picture.path());
    Status s = bytes ? picture.arrive(std::move(*bytes)) : Status(bytes.error());
    if (!s) engine_->log().error(s.message());  // the picture stays blank
    awaiting_pictures_.erase(awaiting_pictures_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Takes a copy because nth_element reorders it. For an even count this is the upper middle value:
// {4, 1, 3, 2} gives index 2, which is 3.
double WebGame::median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void WebGame::keep(std::vector<double>& v, double ms) {
  constexpr std::size_t kKept = 600;
  // The oldest sample goes first, so the median covers recent ones. With steps=8 each browser
  // frame adds eight step samples, and 600 of them span 75 browser frames.
  if (v.size() >= kKept) v.erase(v.begin());
  v.push_back(ms);
}

bool WebGame::step_once(double frame_time) {
  if (bot_) bot_->before_step(*engine_);
  double began = emscripten_get_now();
  Status s = engine_->step(frame_time);
  keep(step_ms_, emscripten_get_now() - began);
  // On failure the engine is already shut down when this returns, so frame() must leave at once
  // without drawing.
  if (!s) {
    engine_->log().error(s.message());
    web_page::show_fault(s.message());
    stop();
    return false;
  }
  ++frames_;
  return true;
}

void WebGame::frame() {
  if (stopped_) return;
  Engine& engine = *engine_;
  canvas_->fit_to_page();
  engine.set_screen_size(canvas_->width(), canvas_->height());

  if (release_back_) {
    InputEvent up;
    up.kind = InputEvent::Kind::key_up;
    up.key = Key::Escape;
    engine.input().queue(up);
    release_back_ = false;
  }
  if (!awaiting_.empty()) fill_late_sounds();
  if (!awaiting_pictures_.empty()) fill_late_pictures();
  double now = web_page::clock();
  if (options_.steps > 0) {
    // With steps=8 the game gains 8/60 s, about 0.133 s, per browser frame, however long that
    // frame took. The loop ends early once a step asks to quit.
    for (int i = 0; i < options_.steps && !engine.quit_requested(); ++i)
      if (!step_once(kFixedFrame)) return;
  } else {
    // A gap of 3 s counts as 0.1 s, and a clock that runs backwards as 0. On the first frame and
    // after a return to the page the gap is ignored for one 1/60 s step.
    double frame_time = resumed_ ? kFixedFrame : std::clamp(now - last_clock_, 0.0, kLongestFrame);
    if (!step_once(frame_time)) return;
  }
  resumed_ = false;
  last_clock_ = now;
  double began = emscripten_get_now();
  render_->present();
  keep(draw_ms_, emscripten_get_now() - began);

  if (!drawn_first_) {
    drawn_first_ = true;
    web_page::first_frame_drawn();
  }
  if (engine.prefs().dirty() && now - last_flush_ >= kSaveDelay) flush_saves_now();
  if (engine.quit_requested()) {
    stop();
    web_page::show_play_again();
  }
}

void WebGame::leave() {
  // The page may call in after start() failed early, when engine_ is still null, or after stop().
  if (!engine_ || stopped_) return;
  engine_->input().release_all();
  engine_->on_focus_lost();
}

void WebGame::back() {
  if (!engine_ || stopped_) return;
  InputEvent down;
  down.kind = InputEvent::Kind::key_down;
  down.key = Key::Escape;
  engine_->input().queue(down);
  release_back_ = true;
}

int WebGame::stored_int(const std::string& key) const { return engine_ ? engine_->prefs().get_int(key) : 0; }

void WebGame::flush_saves_now() {
  engine_->prefs().flush();
  last_flush_ = web_page::clock();
}

void WebGame::stop() {
  if (stopped_) return;
  stopped_ = true;
  // The trace is flushed after the shutdown, so that lines written during it go out too.
  engine_->shutdown();  // flushes the store
  engine_->trace().flush();
  emscripten_cancel_main_loop();
}

}  // namespace kl
