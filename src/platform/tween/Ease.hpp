#pragma once
// Easing curves: how a tween spreads its change over its time. Each maps 0 to 0 and 1 to 1.
namespace kl {

enum class Ease {
  linear,
  in_quad,      // starts slow
  out_quad,     // ends slow
  in_out_quad,  // slow at both ends
  out_cubic,    // ends slow, more strongly
  in_out_sine,  // gentle at both ends (the default for moves)
  out_back,     // overshoots a little and settles: a pop (the default for scales)
};

// The eased fraction of a tween `t` (0..1) of the way through.
float ease(Ease curve, float t);

}  // namespace kl
