#pragma once
// The desktop window: GLFW with an OpenGL ES 3.0 context made current, vsync, F11 for fullscreen.
// Keys and the mouse come out as engine input events in framebuffer pixels (HiDPI-correct);
// the mouse stays a pointer, never a touch.
#include "platform/EngineInternal.hpp"
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Result.hpp"
#include "platform/input/InputEvent.hpp"

struct GLFWwindow;

namespace kl {

struct WindowSettings {
  std::string title = "Kickline";
  int width = 1280;   // window size in screen units (the framebuffer may have more pixels)
  int height = 800;
  bool vsync = true;
  int samples = 0;    // multisampling of the window itself (the renderer smooths edges on its own)
};

class GlfwWindow {
 public:
  // Opens the window; the error says why (no display, no GLES 3 context).
  static Result<std::unique_ptr<GlfwWindow>> open(const WindowSettings& settings);
  // Settles what the window library reads from the environment; call it before any other thread
  // starts, as changing the environment races with threads that read it.
  static void prepare_environment();
  ~GlfwWindow();
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  // Where events go (set before polling).
  std::function<void(const InputEvent&)> on_input;
  std::function<void(bool focused)> on_focus;  // false when the window loses focus or is minimised

  // Hands this frame's OS events to the handlers.
  void poll_events();
  // Sleeps until an event comes or `seconds` pass (a minimised window has nothing to draw).
  void wait_events(double seconds);
  // The user closed the window (close button, Alt+F4).
  bool close_requested() const;
  void swap_buffers();
  void set_vsync(bool on);
  void toggle_fullscreen();
  int framebuffer_width() const;
  int framebuffer_height() const;
  // Seconds since the window opened (real time).
  double clock() const;

 private:
  GlfwWindow() = default;
  Vec2 to_framebuffer(double x, double y) const;
  void emit(const InputEvent& e) const {
    if (on_input) on_input(e);
  }
  static GlfwWindow& of(GLFWwindow* w);
  static void key_callback(GLFWwindow* w, int key, int scancode, int action, int mods);
  static void cursor_callback(GLFWwindow* w, double x, double y);
  static void button_callback(GLFWwindow* w, int button, int action, int mods);
  static void scroll_callback(GLFWwindow* w, double dx, double dy);
  static void focus_callback(GLFWwindow* w, int focused);
  static void iconify_callback(GLFWwindow* w, int iconified);

  GLFWwindow* window_ = nullptr;
  int windowed_x_ = 0, windowed_y_ = 0, windowed_w_ = 0, windowed_h_ = 0;
  bool vsync_ = true;
};

}  // namespace kl
