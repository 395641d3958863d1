#pragma once
// Declares a component type's fields and operations:
//
//   void PowerBar::reflect(TypeBuilder<PowerBar>& t) {
//     t.field("Timer", &PowerBar::Timer);
//     t.operation("LoadRound", &PowerBar::LoadRound);
//   }
#include <string>
#include <type_traits>

#include "platform/core/ComponentType.hpp"
#include "platform/core/FieldCodec.hpp"

namespace kl {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  // A reflected field; its type decides how scene files give it and how dumps show it.
  template <class F, class C>
  TypeBuilder& field(const std::string& name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field of another class");
    type_.add_field(FieldInfo{
        name, FieldCodec<F>::type(),
        [member](const Component& c) { return FieldCodec<F>::write(static_cast<const T&>(c).*member); },
        [member](Component& c, const Json& v, const FieldContext& ctx) {
          return FieldCodec<F>::read(static_cast<T&>(c).*member, v, ctx);
        }});
    return *this;
  }

  // A public operation without arguments (what a panel button calls).
  template <class C>
  TypeBuilder& operation(const std::string& name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>, "operation of another class");
    type_.add_operation(OperationInfo{name, [fn](Component& c, const Json&) { (static_cast<T&>(c).*fn)(); }, false});
    return *this;
  }

  // A public operation with one int, float, bool or string argument.
  template <class C, class A>
  TypeBuilder& operation(const std::string& name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>, "operation of another class");
    using Arg = std::decay_t<A>;
    type_.add_operation(OperationInfo{name,
                                      [fn](Component& c, const Json& arg) {
                                        Arg value{};
                                        if constexpr (std::is_same_v<Arg, std::string>) {
                                          if (arg.is_string()) value = arg.get<std::string>();
                                        } else {
                                          if (arg.is_number() || arg.is_boolean()) value = arg.get<Arg>();
                                        }
                                        (static_cast<T&>(c).*fn)(value);
                                      },
                                      true});
    return *this;
  }

 private:
  ComponentType& type_;
};

}  // namespace kl
