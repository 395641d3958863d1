#pragma once
// The browser's physical key codes ("KeyA", "ArrowLeft", "Escape") as engine keys.
#include "platform/EngineInternal.hpp"

#include <optional>
#include <string_view>

#include "platform/input/Key.hpp"

namespace kl {

std::optional<Key> key_from_dom_code(std::string_view code);

}  // namespace kl
