#pragma once
// The reflected type of a component field, as scene files and dumps see it.
#include <memory>
#include <string>

namespace kl {

struct FieldType {
  enum class Kind { boolean, integer, real, string, vec2, vec3, vec4, object, transform, component, asset, array };
  Kind kind = Kind::boolean;
  std::string detail;                    // component type name or asset kind
  std::shared_ptr<const FieldType> element;  // for arrays

  // In words, for error messages: "float", "array of texture", "component PowerBar".
  std::string describe() const;
};

}  // namespace kl
