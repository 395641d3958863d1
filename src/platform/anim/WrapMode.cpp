/*
 * Maps a wrap mode's text name to its WrapMode value by exact, case-sensitive comparison; an
 * unmatched word gives an empty optional, not a default.
 */
#include "platform/anim/WrapMode.hpp"

namespace kl {

std::optional<WrapMode> wrap_mode_from_name(std::string_view name) {
  if (name == "default") return WrapMode::clip_default;
  if (name == "once") return WrapMode::once;
  if (name == "loop") return WrapMode::loop;
  if (name == "ping_pong") return WrapMode::ping_pong;
  if (name == "clamp_forever") return WrapMode::clamp_forever;
  return std::nullopt;
}

}  // namespace kl
