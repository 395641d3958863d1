/*
 * Maps a DOM key code to an engine key by trying letters, digits, function keys and then a table
 * of names; any other code gives nullopt. The arithmetic needs the letters, digits and F1 to F12
 * to be consecutive in Key: "KeyC" is Key::A + 2.
 */
#include "platform/backend/web/WebKeyMap.hpp"

#include <array>
#include <utility>

namespace kl {

std::optional<Key> key_from_dom_code(std::string_view code) {
  // Letters and digits by their position on the keyboard, as the desktop reads them.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code[5] - '0'));
  // "F12" builds n = 1, then 12, and gives F1 + 11; "F0" and "F13" fall outside the range and give
  // nullopt.
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int n = 0;
    for (char c : code.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    return std::nullopt;
  }
  // Both Enter keys share Key::Return, so the game cannot tell them apart.
  static constexpr std::array<std::pair<std::string_view, Key>, 16> named = {{
      {"Escape", Key::Escape}, {"Space", Key::Space}, {"Enter", Key::Return}, {"NumpadEnter", Key::Return},
      {"Tab", Key::Tab}, {"Backspace", Key::Backspace}, {"ShiftLeft", Key::LeftShift},
      {"ShiftRight", Key::RightShift}, {"ControlLeft", Key::LeftControl}, {"ControlRight", Key::RightControl},
      {"AltLeft", Key::LeftAlt}, {"AltRight", Key::RightAlt}, {"ArrowLeft", Key::Left},
      {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down}
  }};
  for (const auto& [name, key] : named)
    if (name == code) return key;
  return std::nullopt;
}

}  // namespace kl
