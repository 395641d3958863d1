#pragma once
// Every component type the engine can make, by name (scene files) and by C++ type.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/ComponentType.hpp"
#include "platform/core/TypeBuilder.hpp"

namespace kl {

class ComponentRegistry {
 public:
  // Registers T under T::kTypeName with the fields and operations of T::reflect (if it has one).
  template <class T>
  ComponentType& add() {
    auto type = std::make_unique<ComponentType>(T::kTypeName, std::type_index(typeid(T)),
                                                [] { return std::unique_ptr<Component>(new T()); });
    ComponentType& ref = *type;
    if constexpr (requires(TypeBuilder<T>& b) { T::reflect(b); }) {
      TypeBuilder<T> builder(ref);
      T::reflect(builder);
    }
    by_cpp_type_[ref.cpp_type()] = &ref;
    by_name_[ref.name()] = std::move(type);
    return ref;
  }

  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index cpp_type) const;
  template <class T>
  const ComponentType& of() const {
    const ComponentType* t = find(std::type_index(typeid(T)));
    if (!t) std::abort();  // programming error: the type was never registered
    return *t;
  }
  // All types, sorted by name.
  const std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& all() const { return by_name_; }

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> by_name_;
  std::map<std::type_index, ComponentType*> by_cpp_type_;
};

}  // namespace kl
