#pragma once
// Installs the animation service: its components, its asset loaders and its frame step.
#include "platform/EngineInternal.hpp"
namespace kl {

class Engine;

void install_anim(Engine& engine, bool headless);

}  // namespace kl
