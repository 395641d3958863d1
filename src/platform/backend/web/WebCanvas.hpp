#pragma once
// The page's canvas: a WebGL 2 context made current, its size kept at the CSS size times the
// device pixel ratio (at most 2), and the browser's input as engine events in canvas pixels.
//
// Every finger comes through the touch events with its own id; those handlers consume the event,
// so the browser never also makes a mouse click of a touch. The mouse comes from the mouse events
// (a pointer, never a touch) and keys from the window's key events.
#include "platform/EngineInternal.hpp"

#include <emscripten/html5.h>

#include <functional>
#include <memory>

#include "platform/core/Result.hpp"
#include "platform/input/InputEvent.hpp"

namespace kl {

class WebCanvas {
 public:
  // Makes the context on the page's "#canvas"; the error says why there is none.
  static Result<std::unique_ptr<WebCanvas>> open();
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  std::function<void(const InputEvent&)> on_input;
  // The page went out of sight (another tab, the phone locked) or came back.
  std::function<void(bool visible)> on_visibility;

  // Matches the drawing buffer to the canvas's CSS size (after a resize or a rotation).
  void fit_to_page();
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  WebCanvas() = default;
  void emit(const InputEvent& e) const {
    if (on_input) on_input(e);
  }
  // CSS pixels of the canvas to drawing-buffer pixels.
  Vec2 to_pixels(double css_x, double css_y) const;
  void install_callbacks();

  static EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL on_wheel(int type, const EmscriptenWheelEvent* e, void* self);
  static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL on_visibility_change(int type, const EmscriptenVisibilityChangeEvent* e, void* self);

  int context_ = 0;
  int width_ = 0, height_ = 0;
  double css_width_ = 1.0, css_height_ = 1.0;
};

}  // namespace kl
