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

// Frame 0 of a window run, stepped by the loading thread while the window opens: the step's result
// and the screen size it laid the frame out for.
struct FirstStep {
  Status status;
  int width = 0, height = 0;
};

// Whether a window run may step its frame 0 ahead: not when an input script, the bot or a
// per-frame dump must see that step where the window loop takes it, nor when it shows no frame.
bool may_step_first_frame_ahead(const Options& opt);

// Steps frame 0 (1/60 s) for the --size of `opt` and decodes the pictures it draws, so the first
// frame only uploads them.
FirstStep step_first_frame(Engine& engine, const Options& opt);

// Runs frames until the game quits, the window is closed, or the --screenshot is written.
// The frame time is the real one (at most 0.1 s), or exactly 1/60 s for a screenshot run; input
// script events reach the first frame that starts at or after their time. `fail` turns a data
// fault from a step into the exit code; `before_step` (may be empty) queues more input each frame,
// `after_step` (may be empty) sees each finished step. With `first`, frame 0 has been stepped
// already (step_first_frame); it is stepped again only if the window's size is not the one it was
// laid out for. Returns the exit code.
int run_window(Engine& engine, GlfwWindow& window, const Options& opt, std::optional<InputScript>& script,
               const std::function<int(const std::string&)>& fail,
               const std::function<void(Engine&)>& before_step = {},
               const std::function<void(Engine&)>& after_step = {},
               const std::optional<FirstStep>& first = std::nullopt);

}  // namespace kl
