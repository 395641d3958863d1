/*
 * Puts a field type into words, recursing through element, so a vector of int vectors reads "array
 * of array of int".
 */
#include "platform/core/FieldType.hpp"

namespace kl {

std::string FieldType::describe() const {
  switch (kind) {
    case Kind::boolean: return "bool";
    case Kind::integer: return "int";
    case Kind::real: return "float";
    case Kind::string: return "string";
    case Kind::vec2: return "2D vector";
    case Kind::vec3: return "3D vector";
    case Kind::vec4: return "4D vector";
    case Kind::object: return "object reference";
    case Kind::transform: return "transform reference";
    case Kind::component: return "component reference (" + detail + ")";
    case Kind::asset: return detail + " asset";
    case Kind::array: return "array of " + (element ? element->describe() : std::string("?"));
  }
  // Reached only if kind holds no listed enumerator; a new Kind needs its own case above.
  return "?";
}

}  // namespace kl
