/*
 * Splits override text into object path, component, field and value, and reports malformed text as
 * an Error. It checks only the form, not whether the object or field exists.
 */
#include "platform/core/FieldOverride.hpp"

#include <algorithm>

namespace kl {

Result<FieldTarget> FieldTarget::parse(const std::string& text) {
  auto hash = text.find('#');
  if (hash == std::string::npos) return Error{"'" + text + "': expected PATH#Component.field"};
  // Searching after the '#' lets the object path contain dots: "a.b#C.d" gives "a.b", "C" and "d".
  auto dot = text.find('.', hash);
  if (dot == std::string::npos || dot == hash + 1 || dot + 1 >= text.size())
    return Error{"'" + text + "': expected PATH#Component.field"};
  return FieldTarget{text.substr(0, hash), text.substr(hash + 1, dot - hash - 1), text.substr(dot + 1)};
}

Result<FieldOverride> FieldOverride::parse(const std::string& text) {
  // The first '=' ends the target, so the value may contain more of them.
  auto eq = text.find('=');
  if (eq == std::string::npos) return Error{"--set '" + text + "': expected OBJECT_PATH#Component.field=VALUE"};
  auto target = FieldTarget::parse(text.substr(0, eq));
  if (!target) return Error{"--set " + target.message()};
  if (target->object_path.empty()) return Error{"--set '" + text + "': the object path is empty"};
  std::string value_text = text.substr(eq + 1);
  auto value = parse_json(value_text, "--set value");
  FieldOverride o;
  o.text = text;
  o.target = *target;
  if (value) {
    o.value = *value;
  } else {
    // A bare word is a string; text that sets out as an array, an object or a quoted string is
    // JSON gone wrong, and says so.
    auto first = value_text.find_first_not_of(" \t");
    // Here 12abc becomes a string and an empty value an empty string, but [1,2 is reported as an
    // error.
    if (first != std::string::npos && (value_text[first] == '[' || value_text[first] == '{' || value_text[first] == '"'))
      return Error{"--set '" + text.substr(0, std::min<std::size_t>(eq, 200)) + "=...': " + value.message()};
    o.value = value_text;
  }
  return o;
}

}  // namespace kl
