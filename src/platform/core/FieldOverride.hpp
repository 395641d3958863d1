#pragma once
// A field value given from outside a scene file: "OBJECT_PATH#Component.field=VALUE" (--set), or an
// instance override "PATH#Component.field": VALUE in a scene file.
#include <string>

#include "platform/core/JsonFile.hpp"
#include "platform/core/Result.hpp"

namespace kl {

struct FieldTarget {
  std::string object_path;  // "" is the root the path is relative to
  std::string component;    // registered type name
  std::string field;
  // Splits "PATH#Component.field".
  static Result<FieldTarget> parse(const std::string& text);
};

struct FieldOverride {
  std::string text;  // as given, for messages
  FieldTarget target;
  Json value;
  bool matched = false;
  // Parses "PATH#Component.field=VALUE" where VALUE is JSON (a bare word is taken as a string).
  static Result<FieldOverride> parse(const std::string& text);
};

}  // namespace kl
