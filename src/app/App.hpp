#pragma once
// One run of kickline: options in, exit code out.
//   0  finished
//   1  cannot start (no window backend, no display)
//   2  bad command line or input script
//   3  bad data: a scene, template or catalogue refused at load
#include <functional>

namespace kl {

class ComponentRegistry;

// How a run that has written everything ends.
enum class AppExit {
  tear_down,  // everything freed and closed in order (tests, sanitizer builds)
  quick,      // a window run that stops after --frames ends the process at once: freeing what
              // the OS frees anyway would be most of a measured launch's exit
};

// `extra_components` registers components beside the game's (test fixtures).
int run_app(int argc, char** argv, const std::function<void(ComponentRegistry&)>& extra_components = {},
            AppExit exit = AppExit::tear_down);

}  // namespace kl
