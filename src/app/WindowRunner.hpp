#pragma once
// The desktop run: a GLFW window with a GL renderer. The window opens before the engine is made,
// so a machine without a display fails at once; then one engine step per displayed frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Result.hpp"

namespace kl {

class Engine;
class GlfwWindow;
class InputScript;
struct Options;

// Opens the game window at the --size of `opt` (in screen units).
Result<std::unique_ptr<GlfwWindow>> open_game_window(const Options& opt);

// Runs frames until the game quits, the window is closed, or the --screenshot is written.
// The frame time is the real one (at most 0.1 s), or exactly 1/60 s for a screenshot run; input
// script events reach the first frame that starts at or after their time. `fail` turns a data
// fault from a step into the exit code; `before_step` (may be empty) queues more input each frame,
// `after_step` (may be empty) sees each finished step. Returns the exit code.
int run_window(Engine& engine, GlfwWindow& window, const Options& opt, std::optional<InputScript>& script,
               const std::function<int(const std::string&)>& fail,
               const std::function<void(Engine&)>& before_step = {},
               const std::function<void(Engine&)>& after_step = {});

}  // namespace kl
