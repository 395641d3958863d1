#pragma once
// An empty placeholder on its own object: its start and frame steps do nothing.
#include "platform/core.hpp"

namespace kl {

class MainFlow : public Component {
 public:
  static constexpr const char* kTypeName = "MainFlow";
  static void reflect(TypeBuilder<MainFlow>&) {}
};

}  // namespace kl
