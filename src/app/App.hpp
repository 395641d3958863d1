#pragma once
// One run of kickline: options in, exit code out.
//   0  finished
//   1  cannot start (no window backend, no display)
//   2  bad command line or input script
//   3  bad data: a scene, template or catalogue refused at load
#include <functional>

namespace kl {

class ComponentRegistry;

// `extra_components` registers components beside the game's (test fixtures).
int run_app(int argc, char** argv, const std::function<void(ComponentRegistry&)>& extra_components = {});

}  // namespace kl
