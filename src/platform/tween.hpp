#pragma once
// Tweening: move, scale and fade an object to a target over a time.
//
// Tweens run in scaled game time, in the animation step of each frame: time scale 0 holds them.
// A new tween of one kind on an object replaces that object's tween of the same kind.

// Tween::move_to(engine, object, world position, seconds[, ease])    default ease: in_out_sine
// Tween::scale_to(engine, object, local scale, seconds[, ease])      default ease: out_back (a pop)
// Tween::fade_to(engine, object, alpha, seconds[, ease])             default ease: linear; every
//                                                                    Fadeable on the object and below
// Tween::stop(engine, object)                                        end its tweens where they stand
// Tween::is_running(engine, object, kind)                            a tween of that kind is under way
#include "platform/tween/Tween.hpp"

// Ease: the curves a tween can follow; ease(curve, t) maps 0..1 to 0..1.
#include "platform/tween/Ease.hpp"

// Fadeable: what a fade drives (alpha(), set_alpha()); MeshRenderer is one.
#include "platform/tween/Fadeable.hpp"

// The service that runs the tweens under way and its installer are the app's wiring
// (platform/wiring.hpp).
