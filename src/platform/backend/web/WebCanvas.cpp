/*
 * Creates the WebGL 2 context, keeps the drawing buffer matched to the canvas's CSS size and turns
 * browser events into InputEvents. open() makes the context, measures the canvas and then
 * registers static handlers that get the object's address as user data. Pointer positions go
 * through to_pixels, which relies on the sizes fit_to_page stored last. Handlers call on_input at
 * once, inside the browser's callback, and an event is dropped while on_input is unset.
 */
#include "platform/backend/web/WebCanvas.hpp"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/web/WebKeyMap.hpp"

namespace kl {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kMostPixelsPerCssPixel = 2.0;  // past 2 the fill rate costs more than the eye sees

// Of the four registered touch events only touchcancel reaches the default.
InputEvent::Kind touch_kind(int type) {
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: return InputEvent::Kind::touch_began;
    case EMSCRIPTEN_EVENT_TOUCHMOVE: return InputEvent::Kind::touch_moved;
    case EMSCRIPTEN_EVENT_TOUCHEND: return InputEvent::Kind::touch_ended;
    default: return InputEvent::Kind::touch_cancelled;
  }
}

// The page's mouse buttons (0 left, 1 middle, 2 right) in the engine's order (0 left, 1 right, 2 middle).
int engine_button(unsigned short dom_button) {
  switch (dom_button) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    default: return -1;
  }
}

// Keys the browser keeps: reload, fullscreen and the developer tools.
bool browser_key(Key k) { return k == Key::F5 || k == Key::F11 || k == Key::F12; }

}  // namespace

Result<std::unique_ptr<WebCanvas>> WebCanvas::open() {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_TRUE;  // the browser's own multisampling: cheap on a phone's tiled GPU
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(kCanvas, &attrs);
  // Emscripten reports failure as zero or a negative code, so only a handle above 0 is a context.
  if (ctx <= 0) return Error{"this browser offers no WebGL 2 context (error " + std::to_string(ctx) + ")"};
  if (emscripten_webgl_make_context_current(ctx) != EMSCRIPTEN_RESULT_SUCCESS)
    return Error{"cannot make the WebGL 2 context current"};
  std::unique_ptr<WebCanvas> canvas(new WebCanvas());
  canvas->context_ = static_cast<int>(ctx);
  // Sizes come before the handlers, so the first event is already scaled by the measured canvas.
  canvas->fit_to_page();
  canvas->install_callbacks();
  return canvas;
}

WebCanvas::~WebCanvas() {
  // The handlers hold a raw pointer to this object, so they go before it does. The call removes
  // every listener registered through Emscripten's HTML5 API, not just those of this canvas.
  emscripten_html5_remove_all_event_listeners();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebCanvas::fit_to_page() {
  double css_w = 0, css_h = 0;
  emscripten_get_element_css_size(kCanvas, &css_w, &css_h);
  // With a device ratio of 3, a canvas 390 CSS pixels wide gets 390 * 2 = 780 buffer pixels.
  double ratio = std::min(emscripten_get_device_pixel_ratio(), kMostPixelsPerCssPixel);
  int w = std::max(1, static_cast<int>(std::lround(css_w * ratio)));
  int h = std::max(1, static_cast<int>(std::lround(css_h * ratio)));
  // to_pixels divides by these, so a collapsed canvas of size 0 must not leave them at 0.
  css_width_ = std::max(1.0, css_w);
  css_height_ = std::max(1.0, css_h);
  // Setting a canvas's size clears its picture even when the numbers are the same, so it is done
  // only on a real change.
  if (w != width_ || h != height_) {
    emscripten_set_canvas_element_size(kCanvas, w, h);
    width_ = w;
    height_ = h;
  }
}

// With a buffer 780 wide over 390 CSS pixels, x = 100 becomes 200.
Vec2 WebCanvas::to_pixels(double css_x, double css_y) const {
  return Vec2(static_cast<float>(css_x * width_ / css_width_), static_cast<float>(css_y * height_ / css_height_));
}

void WebCanvas::install_callbacks() {
  auto touch = &WebCanvas::on_touch;
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, touch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, touch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, touch);
  auto mouse = &WebCanvas::on_mouse;
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, mouse);
  // Listens on the window, so a button pressed on the canvas and let go outside it still gives a
  // mouse_up.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, mouse);
  emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, &WebCanvas::on_wheel);
  auto key = &WebCanvas::on_key;
  // Keys are taken from the window, so the canvas does not need the keyboard focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);
  emscripten_set_visibilitychange_callback( this, EM_TRUE, &WebCanvas::on_visibility_change);
}

EM_BOOL WebCanvas::on_touch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& canvas = *static_cast<WebCanvas*>(self);
  const auto& e = *event;
  for (int i = 0; i < e.numTouches; ++i) {
    const EmscriptenTouchPoint& t = e.touches[i];
    // The list also holds fingers this event is not about; without the check, lifting one finger
    // would end the touches of those still down.
    if (!t.isChanged) continue;
    InputEvent out;
    out.kind = touch_kind(type);
    out.touch_id = static_cast<int>(t.identifier);
    out.position = canvas.to_pixels(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    canvas.emit(out);
  }
  return EM_TRUE;  // consumed: no emulated mouse click follows
}

EM_BOOL WebCanvas::on_mouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& canvas = *static_cast<WebCanvas*>(self);
  const auto& e = *event;
  InputEvent out;
  out.position = canvas.to_pixels(static_cast<double>(e.targetX), static_cast<double>(e.targetY));
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    out.kind = InputEvent::Kind::mouse_move;
  } else {
    out.button = engine_button(e.button);
    // Other buttons, such as back and forward, are not emitted and stay with the browser.
    if (out.button < 0) return EM_FALSE;
    out.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::Kind::mouse_down : InputEvent::Kind::mouse_up;
  }
  canvas.emit(out);
  return EM_TRUE;
}

EM_BOOL WebCanvas::on_wheel(int, const EmscriptenWheelEvent* event, void* self) {
  const auto& e = *event;
  InputEvent out;
  out.kind = InputEvent::Kind::scroll;
  // The page's delta grows toward the user; the engine's y > 0 is the wheel turned away.
  auto notch = [](double d) { return d > 0 ? -1.0f : d < 0 ? 1.0f : 0.0f; };
  // Only the direction counts: a deltaY of 3 or of 120 gives y = -1. The extra minus on x undoes
  // the flip, so a deltaX of 50 gives x = 1.
  out.scroll = Vec2(-notch(e.deltaX), notch(e.deltaY));
  static_cast<WebCanvas*>(self)->emit(out);
  return EM_TRUE;
}

EM_BOOL WebCanvas::on_key(int type, const EmscriptenKeyboardEvent* event, void* self) {
  const auto& e = *event;
  std::optional<Key> k = key_from_dom_code(e.code);
  // Returning false leaves unmapped keys and the browser's own keys to their usual action.
  if (!k || browser_key(*k)) return EM_FALSE;
  // A held key gives a single key_down; its repeats are still consumed, so holding an arrow does
  // not scroll the page.
  if (e.repeat) return EM_TRUE;
  InputEvent out;
  out.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::Kind::key_down : InputEvent::Kind::key_up;
  out.key = *k;
  static_cast<WebCanvas*>(self)->emit(out);
  return EM_TRUE;  // arrows and space do not scroll the page
}

EM_BOOL WebCanvas::on_visibility_change(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  const auto& e = *event;
  auto& canvas = *static_cast<WebCanvas*>(self);
  if (canvas.on_visibility) canvas.on_visibility(!e.hidden);
  return EM_FALSE;
}

}  // namespace kl
