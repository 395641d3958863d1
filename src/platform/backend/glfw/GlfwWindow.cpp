/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and turns GLFW's callbacks into InputEvents
 * and focus notices. open() stores the object's address in the window, and the static callbacks
 * find their way back to it through of(). Input arrives while poll_events() or wait_events() runs,
 * with mouse positions converted to framebuffer pixels. The destructor shuts down GLFW as a whole,
 * which would take any other GLFW window with it.
 */
#include "platform/backend/glfw/GlfwWindow.hpp"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/backend/glfw/GlfwKeyMap.hpp"

namespace kl {

namespace {

// Emscripten's GLFW is 3.2: no error query, no monitor scaling hint.
#if GLFW_VERSION_MAJOR > 3 || (GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR >= 3)
#define KL_GLFW_3_3 1
#endif

// Asking GLFW for its error also clears it, so a second call would give the fallback. The text
// belongs to GLFW, hence the copy in the returned string.
std::string last_glfw_error(const char* fallback) {
#ifdef KL_GLFW_3_3
  const char* description = nullptr;
  glfwGetError(&description);
  if (description && *description) return description;
#endif
  return fallback;
}

}  // namespace

Result<std::unique_ptr<GlfwWindow>> GlfwWindow::open(const WindowSettings& settings) {
  if (!glfwInit()) return Error{"no display to open a window on (" + last_glfw_error("GLFW cannot start") + ")"};
  // The platform's own context first (GLX on X11): with Mesa's software renderer, EGL on X11 sends
  // every frame's pixels through the X socket (5 ms a frame at 1280 x 800), GLX hands them over in
  // shared memory. EGL is the way left when the GLX server offers no GLES contexts.
  auto hints = [&](int samples, int api) {
    // Hints stay set from one window to the next, so each attempt starts again from the defaults.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
#ifdef KL_GLFW_3_3
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
#endif
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Nothing draws with a stencil: without one, a software renderer clears depth in one pass
    // instead of keeping the stencil bits of every pixel.
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_SAMPLES, samples);
  };
  GLFWwindow* w = nullptr;
  for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
    hints(settings.samples, api);
    w = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    // Multisampling is given up before the context API is: with 4 samples asked for, the order is
    // native with 4, native with 0, EGL with 4, EGL with 0.
    if (!w && settings.samples > 0) {
      hints(0, api);
      w = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    }
    if (w) break;
  }
  if (!w) {
    std::string why = last_glfw_error("unknown reason");
    glfwTerminate();
    return Error{"cannot open an OpenGL ES 3.0 window (" + why + ")"};
  }
  std::unique_ptr<GlfwWindow> window(new GlfwWindow());
  window->window_ = w;
  // The address stays good when the unique_ptr is handed to the caller, since only the pointer
  // moves and not the object. It has to be set before any callback can run, as of() dereferences
  // it unchecked.
  glfwSetWindowUserPointer(w, window.get());
  glfwMakeContextCurrent(w);
  // The swap interval belongs to the current context, so this has to follow
  // glfwMakeContextCurrent.
  window->set_vsync(settings.vsync);
  glfwSetKeyCallback(w, &GlfwWindow::key_callback);
  glfwSetCursorPosCallback(w, &GlfwWindow::cursor_callback);
  glfwSetMouseButtonCallback(w, &GlfwWindow::button_callback);
  glfwSetScrollCallback(w, &GlfwWindow::scroll_callback);
  glfwSetWindowFocusCallback(w, &GlfwWindow::focus_callback);
  glfwSetWindowIconifyCallback(w, &GlfwWindow::iconify_callback);
  return window;
}

GlfwWindow::~GlfwWindow() {
  if (window_) glfwDestroyWindow(window_);
  glfwTerminate();
}

GlfwWindow& GlfwWindow::of(GLFWwindow* w) { return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w)); }

void GlfwWindow::poll_events() { glfwPollEvents(); }
void GlfwWindow::wait_events(double seconds) { glfwWaitEventsTimeout(seconds); }
bool GlfwWindow::close_requested() const { return glfwWindowShouldClose(window_) != 0; }
void GlfwWindow::swap_buffers() { glfwSwapBuffers(window_); }
double GlfwWindow::clock() const { return glfwGetTime(); }

void GlfwWindow::set_vsync(bool on) {
  vsync_ = on;
  glfwSwapInterval(on ? 1 : 0);
}

int GlfwWindow::framebuffer_width() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return w;
}

int GlfwWindow::framebuffer_height() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return h;
}

// GLFW gives cursor positions in window units, which differ from pixels on scaled displays: with a
// window 1280 wide and a framebuffer 2560 wide, x = 100 becomes 200. A window size of 0 leaves the
// factor at 1 instead of dividing by zero.
Vec2 GlfwWindow::to_framebuffer(double x, double y) const {
  int ww = 0, wh = 0, fw = 0, fh = 0;
  glfwGetWindowSize(window_, &ww, &wh);
  glfwGetFramebufferSize(window_, &fw, &fh);
  double sx = ww > 0 ? static_cast<double>(fw) / ww : 1.0;
  double sy = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
  return Vec2(static_cast<float>(x * sx), static_cast<float>(y * sy));
}

void GlfwWindow::toggle_fullscreen() {
  // GLFW returns a monitor only for a fullscreen window, so no flag of our own is needed to know
  // the state.
  GLFWmonitor* monitor = glfwGetWindowMonitor(window_);
  if (monitor) {
    glfwSetWindowMonitor(window_, nullptr, windowed_x_, windowed_y_, windowed_w_, windowed_h_, GLFW_DONT_CARE);
  } else {
    // Saved before the switch, as the way back to a window restores exactly these values.
    glfwGetWindowPos(window_, &windowed_x_, &windowed_y_);
    glfwGetWindowSize(window_, &windowed_w_, &windowed_h_);
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = primary ? glfwGetVideoMode(primary) : nullptr;
    // Without a monitor or its video mode the window stays as it is.
    if (!mode) return;
    glfwSetWindowMonitor(window_, primary, 0, 0, mode->width, mode->height, mode->refreshRate);
  }
  set_vsync(vsync_);  // some drivers forget the swap interval with the mode change
}

void GlfwWindow::key_callback(GLFWwindow* w, int key, int, int action, int) {
  GlfwWindow& self = of(w);
  // A held key thus gives one key_down and, when let go, one key_up.
  if (action == GLFW_REPEAT) return;
  if (key == GLFW_KEY_F11) {
    if (action == GLFW_PRESS) self.toggle_fullscreen();
    // Release is swallowed along with the press, so listeners do not get a key_up without its
    // key_down.
    return;  // the window's own key
  }
  std::optional<Key> k = key_from_glfw(key);
  if (!k) return;
  InputEvent e;
  e.kind = action == GLFW_PRESS ? InputEvent::Kind::key_down : InputEvent::Kind::key_up;
  e.key = *k;
  self.emit(e);
}

void GlfwWindow::cursor_callback(GLFWwindow* w, double x, double y) {
  GlfwWindow& self = of(w);
  InputEvent e;
  e.kind = InputEvent::Kind::mouse_move;
  e.position = self.to_framebuffer(x, y);
  self.emit(e);
}

void GlfwWindow::button_callback(GLFWwindow* w, int button, int action, int) {
  // GLFW numbers left, right and middle 0, 1 and 2; further buttons are dropped.
  if (button < 0 || button > 2) return;
  GlfwWindow& self = of(w);
  double x = 0, y = 0;
  // The button callback carries no position, so the cursor is asked for its own.
  glfwGetCursorPos(w, &x, &y);
  InputEvent e;
  e.kind = action == GLFW_PRESS ? InputEvent::Kind::mouse_down : InputEvent::Kind::mouse_up;
  e.button = button;
  e.position = self.to_framebuffer(x, y);
  self.emit(e);
}

void GlfwWindow::scroll_callback(GLFWwindow* w, double dx, double dy) {
  InputEvent e;
  e.kind = InputEvent::Kind::scroll;
  e.scroll = Vec2(static_cast<float>(dx), static_cast<float>(dy));  // y > 0: the wheel turned away from the user
  of(w).emit(e);
}

void GlfwWindow::focus_callback(GLFWwindow* w, int focused) {
  GlfwWindow& self = of(w);
  if (self.on_focus) self.on_focus(focused == GLFW_TRUE);
}

// Minimising is reported as lost focus. A focus event may say the same, so on_focus has to bear
// false twice in a row; regaining focus is left to focus_callback.
void GlfwWindow::iconify_callback(GLFWwindow* w, int iconified) {
  GlfwWindow& self = of(w);
  if (iconified && self.on_focus) self.on_focus(false);
}

}  // namespace kl
