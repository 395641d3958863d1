#include "app/Services.hpp"

#include "platform/core/Engine.hpp"
#include "platform/gui/GuiSystem.hpp"
#include "platform/input/InputSystem.hpp"

namespace kl {

void install_services(Engine& engine, bool headless) {
  install_input(engine, headless);
  install_gui(engine, headless);
}

}  // namespace kl
