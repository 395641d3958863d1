/*
 * Looks up registered types by name or C++ type; an unknown one gives null, and the registry keeps
 * ownership.
 */
#include "platform/core/ComponentRegistry.hpp"

namespace kl {

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index cpp_type) const {
  auto it = by_cpp_type_.find(cpp_type);
  return it == by_cpp_type_.end() ? nullptr : it->second;
}

}  // namespace kl
