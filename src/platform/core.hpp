#pragma once
// The core: objects, components and scenes, and the engine services every component reaches.
//
// One frame: input; physics steps of 0.02 scaled seconds (on_physics_step, then trigger and collision
// starts); on_start of components enabled since the last frame; on_update; routines; animation;
// on_late_update; drawing and on_gui passes; end-of-frame removals; a scene load asked for during the
// frame. Components run in scene order (depth first, components in file order) at every step.
//
// Determinism: a headless run with the same scene, inputs and seed gives the same trace, bit for bit.
// Game code reads no clock (engine.time() only), draws no number but engine.random(), and never
// iterates an unordered container where the order could change a result.

// --- the engine's services (Engine, one per run; component.engine() reaches it) ---
// time()                     GameTime: delta_time (scaled, 0 while paused), unscaled_delta_time,
//                            time, unscaled_time, frame, time_scale
// set_time_scale(s)          0 pauses scaled time: no physics steps, waits and tweens hold; input,
//                            GUI passes and sound go on; process-wide (survives scene loads)
// random()                   the seeded draw: range(lo, hi) for ints (both ends in) and floats ([lo, hi))
// log()                      info(text), warning(text), error(text): stderr and a `log` trace line
// trace()                    emit(event, fields): one JSON line of the run's trace (events only ever added)
// prefs()                    the preference store (platform/prefs.hpp)
// input()                    keys, mouse and touches of this frame (platform/input.hpp)
// scenes()                   load(name or index) at the end of the frame; load_in_background(index)
//                            with progress; current_name(), current_index(); catalogue()
// scene()                    the current Scene (null before the first load)
// screen_width(), screen_height()   the screen size in pixels that GUI layout sees
// request_quit()             the run ends after this frame
// system<T>()                an engine service by type (the physics world, the render system...)
#include "platform/core/Engine.hpp"
#include "platform/core/GameTime.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/DebugLog.hpp"
#include "platform/core/Trace.hpp"
#include "platform/core/SceneManager.hpp"

// --- components (Component: derive, register with a TypeBuilder, give kTypeName) ---
// Callbacks, all optional: on_created (once, when its object first becomes active), on_enable,
// on_start (once, before the first frame step after the first enable), on_update, on_physics_step,
// on_late_update, on_gui, on_trigger_enter(contact), on_collision_enter(contact), on_disable,
// on_destroy (once, before it is freed). A component on a hidden object, or disabled, gets none but
// on_disable/on_destroy.
// object(), transform(), engine()   where it lives
// enabled(), set_enabled(b)          enabling sends on_enable, disabling on_disable
// is_active_and_enabled()            enabled, on an object active in the hierarchy, not destroyed
#include "platform/core/Component.hpp"
#include "platform/core/Contact.hpp"

// --- objects and scenes ---
// SceneObject: name, tag ("Untagged" by default), layer (0..31), set_active(b) shows or hides the
//   subtree; parent(), children(), set_parent(p, keep_world); find_child("A/B[1]"); path() from
//   the root ("Fight/HUD", the second sibling of one name is "Name[1]"); get_component<T>(),
//   get_component_in_children<T>(), add_component<T>(); is_destroyed()
// Scene: create_object(name, parent), instantiate(template, position, rotation) a copy that starts
//   before the next frame step, destroy(object[, delay]) at the end of the frame, find(name) the
//   first active object of that name, find_path(path) active or not, all_objects(), roots()
// ObjectTemplate (asset kind "template"): an object with components and children to copy
#include "platform/core/SceneObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/ObjectTemplate.hpp"

// --- transforms and math (y up, +z forward, +x right; quaternions [x, y, z, w]) ---
// Transform: local and world position, rotation and scale; forward(), right(), up();
//   transform_direction/point and their inverses; look_at(target); translate(d[, world]); rotate(euler)
// Vec2, Vec3, Vec4, Quat, Mat4 (glm); quat_identity(), quat_xyzw(), look_rotation(), quat_from_euler_degrees()
#include "platform/core/Transform.hpp"
#include "platform/core/Math.hpp"

// --- references (fields that point at objects, transforms, components and assets) ---
// Ref<T>: reads as null once its target is destroyed, so a stale reference is never followed.
// AssetRef<T>: a loaded asset (texture, sound, template...) by path; null when the field is empty.
#include "platform/core/Ref.hpp"
#include "platform/core/Asset.hpp"

// --- routines (C++20 coroutines a component starts: start_routine(MyRoutine())) ---
// co_await wait_seconds(s)            scaled seconds (a pause holds it); 0 resumes next frame
// co_await wait_seconds_unscaled(s)   real seconds (goes on while paused)
// co_await next_frame()               the routine step of the next frame
// co_await wait_until(condition)      the first routine step, from the next frame on, where it holds
// A component's routines stop when its object is hidden or destroyed (stop_all_routines() at will).
#include "platform/core/Routine.hpp"

// --- the type builder (a component's static reflect(TypeBuilder<T>&)) ---
// t.field("Name", &T::member)         read from scene files under that name, listed in the state dump
// t.operation("Name", &T::method)     what panel buttons call: no argument, or one int, float, bool or string
// Loading checks every type, field and reference and names file, object and field on any fault.
#include "platform/core/TypeBuilder.hpp"

// --- errors (the web build has no exceptions: faults travel as values) ---
// Status (ok or a message), Result<T> (a value or an Error{message}).
#include "platform/core/Result.hpp"
