// The floor of a launch: a window of the game's size and kind (GLFW, OpenGL ES 3.0 through the
// platform's own context or EGL as the game tries them, a 24-bit depth buffer, vsync on) that is
// cleared once, shown and closed. The launch benchmark times it next to the game, so that the
// game's start-up is read as a ratio to what any program pays.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GLES3/gl3.h>

#include <time.h>

#include <cstdio>
#include <initializer_list>
#include <cstdlib>

namespace {

// The game's launch log, written the same way (see src/app/LaunchLog.hpp): with KICKLINE_LAUNCH_LOG
// set, the moment the frame is shown, so the benchmark can time launch to the first frame of both.
void launch_mark(const char* phase) {
  static std::FILE* out = [] {
    const char* path = std::getenv("KICKLINE_LAUNCH_LOG");
    return path && *path ? std::fopen(path, "a") : nullptr;
  }();
  if (!out) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(out, "%s %lld\n", phase, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(out);
}

}  // namespace

int main() {
  launch_mark("main");
  if (!glfwInit()) {
    std::fprintf(stderr, "bare_window: no display\n");
    return 1;
  }
  // The game's way to its context: the platform's own (GLX on X11) first, EGL when that offers
  // no GLES; a depth buffer and no stencil.
  GLFWwindow* window = nullptr;
  for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    if ((window = glfwCreateWindow(1280, 800, "bare window", nullptr, nullptr))) break;
  }
  if (!window) {
    std::fprintf(stderr, "bare_window: cannot open an OpenGL ES 3.0 window\n");
    glfwTerminate();
    return 1;
  }
  launch_mark("window");
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  glfwPollEvents();
  glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glfwSwapBuffers(window);
  launch_mark("shown");
  glfwDestroyWindow(window);
  glfwTerminate();
  launch_mark("returned");
  return 0;
}
