#pragma once
// How a legacy clip goes on when it reaches its end.
#include <optional>
#include <string_view>

namespace kl {

enum class WrapMode {
  clip_default,   // as the clip says: loop if it loops, else once
  once,           // stops at the end and holds its last frame until another clip takes over
  loop,           // starts again from the beginning
  ping_pong,      // plays backward to the start, then forward again
  clamp_forever,  // holds the last frame and counts as playing
};

// "default", "once", "loop", "ping_pong", "clamp_forever"; nothing for any other word.
std::optional<WrapMode> wrap_mode_from_name(std::string_view name);

}  // namespace kl
