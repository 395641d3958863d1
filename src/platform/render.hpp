#pragma once
// The render service: what a game programmer draws with.
//
//   Camera        component: looks along its +z; orthographic (orthographic_size = half the view
//                 height) or perspective (field_of_view); clear colour; depth orders cameras;
//                 screen_point_to_ray, world_to_screen_point, screen_point_hit.
//   Light         component: the directional sun (along its +z), colour, intensity, ambient.
//   MeshRenderer  component: a primitive ("quad", "plane", "cube", "sphere", "capsule",
//                 "cylinder") or a mesh set by code, skinned by its bones; material: texture,
//                 colour, texture offset and scale, transparent, unlit; cast_shadow puts a soft
//                 blob on the floor (y = 0) under it.
//   ScreenImage   component: a picture placed in screen pixels over the scene; hit_test.
//   Texture       a PNG asset; its size is known headless too.
//   RenderSystem  the service: gui_draw_list() for the GUIs, debug_line() for the overlay.
//
// Screen points are framebuffer pixels, origin top-left, like input positions and the GUI.
// One frame: the draw step turns the scene into draw items and empties the GUI list; the GUI
// passes fill the list; after the step the window draws the scene, the screen images and then
// the list, in list order, over it. Headless nothing is drawn, but everything loads and runs.
// Meshes wind clockwise seen from the front and have v growing upward (see MeshData.hpp).
#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList2D.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshData.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PrimitiveMeshes.hpp"
#include "platform/render/Ray.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/ScreenImage.hpp"
#include "platform/render/SkinMatrices.hpp"
#include "platform/render/Texture.hpp"

namespace kl {

// The engine's render service (null if it was not installed).
inline RenderSystem* render_system(Engine& engine) { return engine.system<RenderSystem>(); }

// The camera that screen-point tests use: tagged "MainCamera", else the enabled one of lowest depth.
inline Camera* main_camera(Engine& engine) {
  RenderSystem* r = render_system(engine);
  return r ? r->main_camera(engine) : nullptr;
}

// A line in world space, shown while the debug overlay is on (this frame only).
inline void debug_line(Engine& engine, Vec3 from, Vec3 to, Vec4 color) {
  if (RenderSystem* r = render_system(engine)) r->debug_line(from, to, color);
}

// A ray drawn `length` units from `origin` along `direction` (the fighters' probe ray).
inline void debug_ray(Engine& engine, Vec3 origin, Vec3 direction, float length, Vec4 color) {
  float n = glm::length(direction);
  if (n > 1e-9f) debug_line(engine, origin, origin + direction / n * length, color);
}

}  // namespace kl
