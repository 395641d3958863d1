#pragma once
// One call that a panel button makes when clicked: a public operation of a component, bound in the
// scene as {"target": "Canvas/Menu", "component": "MenuNewScript", "operation": "PlayClick_Click",
// "argument": 3}. "component" is optional (the first component of the target that has the operation);
// "argument" is given exactly when the operation takes one.
#include <string>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/JsonFile.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl {

class DebugLog;

struct PanelCall {
  Ref<SceneObject> target;
  std::string component;  // type name; empty: the first component with the operation
  std::string operation;
  Json argument;          // null when the operation takes none
  // Calls the operation now; a target gone meanwhile is logged.
  void invoke(DebugLog& log) const;
};

template <>
struct FieldCodec<PanelCall> {
  static FieldType type() { return {FieldType::Kind::object, "operation call", {}}; }
  static OJson write(const PanelCall& c);
  static Status read(PanelCall& out, const Json& v, const FieldContext& ctx);
};

}  // namespace kl
