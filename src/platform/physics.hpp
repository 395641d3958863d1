#pragma once
// Physics: our own small deterministic module. Plain float math in a fixed order, colliders visited in
// registration order, nothing unordered: the same scene and inputs give the same bits every run.
//
// Frame timing: each physics step of 0.02 scaled seconds runs the components' on_physics_step, then
// the world re-places every collider from its transform, moves the bodies and sends the trigger and
// collision starts. A mover moves at once when its move() is called (from on_update), against the
// colliders as they stand. Callbacks go to started, enabled components only.
//
// --- colliders (components) ---
// Collider            base: is_trigger, layer() (the object's), world_shape(); enabled flag = the component's
// SphereCollider      center, radius
// CapsuleCollider     center, radius, height (end to end), direction (0 x, 1 y, 2 z; y by default)
// BoxCollider         center, size
//   Placement follows the object's transform every physics step: a collider on an animated joint
//   moves with the pose.
//
// --- the capsule character mover (component, also a collider) ---
// CapsuleMover height, radius, center, slope_limit, step_offset, skin_width
//   move(motion)      slides along solid colliders at once; returns Collided bits (sides, above, below)
//   is_grounded()     the last move ended on walkable ground
//   velocity()        distance of the last move per second of its frame
//   set_height(), set_center()   the crouch state's capsule, every frame
//   Movers block each other; a mover ignores colliders on its own object and below it.
//
// --- trigger contacts and collisions (Component callbacks) ---
// on_trigger_enter(contact)    a trigger started to overlap a collider that belongs to a mover or a
//                              body (its object or an ancestor carries one), or the other way round;
//                              once per overlap start; enabling an overlapping collider is a new start.
// on_collision_enter(contact)  two solid colliders started to touch and a body (kinematic included)
//                              carries one of them.
//   Both sides hear of it: the components of the object holding each collider; a collider on a child
//   also reports to the body above it, and a solid one to the mover above it. A limb's trigger reports
//   to the limb; a fighter's root hears about its capsule (its own limbs inside it included: game code
//   tells them by their tags). A contact start waits until the components that would hear it have
//   started (a scene's first physics step comes before on_start): overlaps present at load are
//   reported in the next step, to everyone.
//
// --- ray casts, gravity, ignoring (PhysicsWorld, an engine service) ---
// PhysicsWorld::of(engine)                 the world (null when physics is not installed)
// raycast(origin, dir, max, layer_mask)    first hit {collider, object, point, normal, distance} or none;
//                                          every layer but 2 ("Ignore Raycast") by default; triggers count;
//                                          a collider holding the origin is passed through
// gravity(), set_gravity()                 (0, -9.81, 0) by default
// ignore_collision(a, b, ignore)           no contacts, callbacks or pushing between two colliders
// debug_colliders(), draw_debug_ray(), debug_lines()   what a debug overlay draws
//
// --- bodies (components) ---
// Rigidbody           velocity, mass, use_gravity, is_kinematic, detect_collisions, add_force(f) (continuous)
// Body2D              velocity, mass, gravity_scale, is_kinematic, add_force(f)
// BoxCollider2D       offset, size         CircleCollider2D   offset, radius      (x-y plane)
// PhysicsWorld::physics_2d()               the 2D world: gravity, ignore_collision, debug_colliders
//   Bodies translate only (no spin); they are pushed out of solids and lose the velocity into them.
//
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CapsuleMover.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/DebugShapes.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/Body2D.hpp"
#include "platform/physics/SphereCollider.hpp"
