/*
 * Maps keys to their names and back through one table indexed by the Key value.
 */
#include "platform/input/Key.hpp"

#include <array>

namespace kl {

namespace {

// The order must match the Key enum: "A" is 0, "0" is 26, "Escape" is 36. A key inserted in one
// place only would shift the names after it.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Escape", "Space", "Return", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "Left", "Right", "Up", "Down",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<Key>(i);
  return std::nullopt;
}

// key must not be Key::Count, which is one past the table.
std::string_view key_name(Key key) { return kNames[static_cast<std::size_t>(key)]; }

}  // namespace kl
