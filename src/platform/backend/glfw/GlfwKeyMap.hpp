#pragma once
// GLFW key codes to the engine's keys.
#include "platform/EngineInternal.hpp"
#include <optional>

#include "platform/input/Key.hpp"

namespace kl {

// The engine key of a GLFW key code; none for keys the game does not know.
std::optional<Key> key_from_glfw(int glfw_key);

}  // namespace kl
