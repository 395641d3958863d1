#pragma once
// The browser run: the engine wired to the page's canvas, WebGL 2 renderer, saves and packs. The
// browser owns the loop: frame() runs once per animation frame and hands control straight back.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayBot.hpp"
#include "app/web/WebOptions.hpp"
#include "platform/backend/web/WebFileSystem.hpp"

namespace kl {

class AudioClip;
class Texture;
class Engine;
class GlRenderer;
class RenderSystem;
class WebCanvas;

class WebGame {
 public:
  explicit WebGame(WebOptions options);
  ~WebGame();
  // Opens the canvas, the engine and the start-up scene; false when the game cannot start (the
  // page shows why).
  bool start();
  // One browser frame.
  void frame();
  // The page is being left (pagehide): the store goes to IndexedDB now.
  void leave();
  // The phone's back gesture or button: the back key, pressed and released over two frames.
  void back();
  // A stored int, for the page's console (and the browser test).
  int stored_int(const std::string& key) const;
  // The median milliseconds of the engine's step (one 1/60 s frame) and of drawing a frame, over
  // the last frames: the page's measure of the wasm against the desktop, and of the GPU.
  double median_step_ms() const { return median(step_ms_); }
  double median_draw_ms() const { return median(draw_ms_); }

 private:
  bool step_once(double frame_time);
  // Sounds whose packs come after the first frame load as clips awaiting their files.
  void load_late_sounds();
  void fill_late_sounds();
  // So do pictures that the first frames do not draw: known by their size, drawn once they come.
  void load_late_pictures();
  void fill_late_pictures();
  void stop();
  void flush_saves_now();
  static double median(std::vector<double> v);
  static void keep(std::vector<double>& v, double ms);

  WebOptions options_;
  WebFileSystem files_;
  std::unique_ptr<WebCanvas> canvas_;
  std::unique_ptr<Engine> engine_;
  RenderSystem* render_ = nullptr;
  std::optional<AutoplayBot> bot_;
  double last_clock_ = 0.0;
  double last_flush_ = 0.0;
  bool resumed_ = true;   // the first frame, and the first after the page was hidden: 1/60 s
  bool drawn_first_ = false;
  bool stopped_ = false;
  bool release_back_ = false;
  std::int64_t frames_ = 0;
  std::vector<double> step_ms_, draw_ms_;
  std::vector<std::shared_ptr<AudioClip>> awaiting_;
  std::vector<std::shared_ptr<Texture>> awaiting_pictures_;
};

}  // namespace kl
