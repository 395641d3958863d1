#pragma once
// Keyboard keys, by the names input scripts and bindings use ("W", "Escape", "F1", "Left").
#include <optional>
#include <string>
#include <string_view>

namespace kl {

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Escape, Space, Return, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Left, Right, Up, Down,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key of a name ("W", "Escape", "F1", "0", "LeftShift"); case-sensitive as documented.
std::optional<Key> key_from_name(std::string_view name);
// The documented name of a key.
std::string_view key_name(Key key);

}  // namespace kl
