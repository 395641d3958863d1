/*
 * Turns a call bound in scene JSON into an operation run on a component, and back into JSON.
 * Reading and invoking both pick the component through find_receiver, so a call is checked on load
 * by the same rule that a click follows. Only names and a reference to the target are kept, not
 * the component found, so each invoke looks it up again and can still fail after a good read.
 */
#include "platform/gui/PanelCall.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/core/DebugLog.hpp"

namespace kl {

namespace {

// A given type name is strict: if that component lacks the operation the result is null, with no
// search through the others. Without one, the order of the object's components decides.
Component* find_receiver(const SceneObject& o, const std::string& type, const std::string& operation) {
  if (!type.empty()) {
    Component* c = o.get_component(type);
    return c && c->type().operation(operation) ? c : nullptr;
  }
  for (auto& c : o.components())
    if (c->type().operation(operation)) return c.get();
  return nullptr;
}

}  // namespace

void PanelCall::invoke(DebugLog& log) const {
  SceneObject* o = target.get();
  if (!o) {
    log.error("panel button: the target of " + operation + " is gone");
    return;
  }
  Component* c = find_receiver(*o, component, operation);
  if (!c) {
    log.error("panel button: " + o->path() + " has no component with the operation " + operation);
    return;
  }
  c->type().operation(operation)->call(*c, argument);
}

OJson FieldCodec<PanelCall>::write(const PanelCall& c) {
  OJson j;
  j["target"] = codec_detail::object_path_or_null(c.target.get());
  if (!c.component.empty()) j["component"] = c.component;
  j["operation"] = c.operation;
  // Json and OJson are different types, so the value crosses over as text.
  if (!c.argument.is_null()) j["argument"] = OJson::parse(c.argument.dump());
  return j;
}

Status FieldCodec<PanelCall>::read(PanelCall& out, const Json& v, const FieldContext& ctx) {
  if (!v.is_object()) return codec_detail::expected("{\"target\", \"operation\", ...}", v);
  PanelCall call;
  bool has_target = false, has_operation = false, has_argument = false;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    if (key == "target") {
      auto o = codec_detail::resolve_object(it.value(), ctx);
      if (!o) return Error{"target: " + o.message()};
      if (!*o) return Error{"target: expected an object path, got null"};
      // The life token ties the reference to the object's life, which lets invoke notice that the
      // target is gone.
      call.target = Ref<SceneObject>(*o, (*o)->life_token());
      has_target = true;
    } else if (key == "component") {
      if (!it.value().is_string()) return Error{"component: " + codec_detail::expected("a type name", it.value()).message()};
      call.component = it.value().get<std::string>();
    } else if (key == "operation") {
      if (!it.value().is_string() || it.value().get<std::string>().empty())
        return Error{"operation: " + codec_detail::expected("an operation name", it.value()).message()};
      call.operation = it.value().get<std::string>();
      has_operation = true;
    } else if (key == "argument") {
      call.argument = it.value();
      // Kept as a flag because an argument given as null would look the same as none.
      has_argument = true;
    } else {
      return Error{"unknown key '" + key + "' (a call has target, component, operation, argument)"};
    }
  }
  if (!has_target || !has_operation) return Error{"a call needs \"target\" and \"operation\""};
  // Not null here: has_target is set only after a resolved object was stored.
  SceneObject& o = *call.target.get();
  Component* c = find_receiver(o, call.component, call.operation);
  if (!c) {
    if (!call.component.empty() && !o.get_component(call.component))
      return Error{"object '" + o.path() + "' has no " + call.component + " component"};
    return Error{"object '" + o.path() + "' has no " + (call.component.empty() ? "component" : call.component) +
                 " with an operation '" + call.operation + "'"};
  }
  const OperationInfo* op = c->type().operation(call.operation);
  if (op->takes_argument && !has_argument)
    return Error{call.operation + " of " + c->type().name() + " takes an argument: give \"argument\""};
  if (!op->takes_argument && has_argument)
    return Error{call.operation + " of " + c->type().name() + " takes no argument"};
  // Assigned last, so a failed read leaves the caller's value as it was.
  out = std::move(call);
  return {};
}

}  // namespace kl
