#pragma once
// A registered component type: its name, how to make one, its reflected fields and public operations.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/FieldContext.hpp"
#include "platform/core/FieldType.hpp"
#include "platform/core/JsonFile.hpp"
#include "platform/core/Result.hpp"

namespace kl {

class Component;

struct FieldInfo {
  std::string name;
  FieldType type;
  // The value as dumps show it (references as object paths, assets as paths, empty ones null).
  std::function<nlohmann::ordered_json(const Component&)> write;
  // Sets the value from scene JSON; the error says what was wrong with the value.
  std::function<Status(Component&, const Json&, const FieldContext&)> read;
};

struct OperationInfo {
  std::string name;
  // Scenes bind buttons to these; an argument, when the operation takes one, comes as JSON.
  std::function<void(Component&, const Json& argument)> call;
  bool takes_argument = false;
};

class ComponentType {
 public:
  ComponentType(std::string name, std::type_index cpp_type, std::function<std::unique_ptr<Component>()> make)
      : name_(std::move(name)), cpp_type_(cpp_type), make_(std::move(make)) {}

  const std::string& name() const { return name_; }
  std::type_index cpp_type() const { return cpp_type_; }
  std::unique_ptr<Component> make() const { return make_(); }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<OperationInfo>& operations() const { return operations_; }
  const FieldInfo* field(std::string_view name) const;
  const OperationInfo* operation(std::string_view name) const;

  // Its fields are read, and after_fields_loaded runs, before those of other types (see Component).
  bool builds_children() const { return builds_children_; }
  void set_builds_children(bool b) { builds_children_ = b; }

  void add_field(FieldInfo f) { fields_.push_back(std::move(f)); }
  void add_operation(OperationInfo o) { operations_.push_back(std::move(o)); }

 private:
  std::string name_;
  std::type_index cpp_type_;
  std::function<std::unique_ptr<Component>()> make_;
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> operations_;
  bool builds_children_ = false;
};

}  // namespace kl
