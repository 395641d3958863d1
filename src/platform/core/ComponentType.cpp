/*
 * Finds a type's reflected fields and operations by linear search; the first match wins, and an
 * unknown name gives null.
 */
#include "platform/core/ComponentType.hpp"

#include "platform/core/Component.hpp"

namespace kl {

const FieldInfo* ComponentType::field(std::string_view name) const {
  for (auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const OperationInfo* ComponentType::operation(std::string_view name) const {
  for (auto& o : operations_)
    if (o.name == name) return &o;
  return nullptr;
}

}  // namespace kl
