#pragma once
// The input service: what game components read of the player's hands.
//
// Engine::input() (Input): keys held, pressed and released this frame; any key, button or finger
//   down this frame; mouse buttons, position, movement and wheel; touches with phases, positions,
//   movement since the last frame and frame time. The mouse is a pointer, never a touch.
// InputBindings::of(engine): named axes and buttons from assets/input.json
//   get_axis("Horizontal"), get_button("Fire1"), get_button_down(...), get_button_up(...).
// TouchButton, TouchJoystick: on-screen controls with a tap count and a disable operation.
#include "platform/input/Input.hpp"          // IWYU pragma: export
#include "platform/input/InputBindings.hpp"  // IWYU pragma: export
#include "platform/input/Key.hpp"            // IWYU pragma: export
#include "platform/input/Touch.hpp"          // IWYU pragma: export
#include "platform/input/TouchButton.hpp"    // IWYU pragma: export
#include "platform/input/TouchJoystick.hpp"  // IWYU pragma: export
// The timed input scripts of headless runs and the input service's frame work are the app's wiring
// (platform/wiring.hpp).
