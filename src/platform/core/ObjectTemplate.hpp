#pragma once
// An object template file (assets/templates/*.json): one object with its components and children,
// instanced by scenes and copied at run time (hit effects).
#include <memory>

#include "platform/core/Asset.hpp"
#include "platform/core/JsonFile.hpp"

namespace kl {

class ObjectTemplate : public Asset {
 public:
  static constexpr const char* kKind = "template";
  explicit ObjectTemplate(std::shared_ptr<const Json> root_object) : root_(std::move(root_object)) {}
  // The template's root object description.
  const Json& root() const { return *root_; }

 private:
  std::shared_ptr<const Json> root_;
};

}  // namespace kl
