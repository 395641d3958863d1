#pragma once
// A camera: looks along its object's +z, draws the layers it culls in, orthographic or perspective.
// Screen points are pixels of the framebuffer, origin top-left, as input and the GUI use them.
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/TypeBuilder.hpp"
#include "platform/render/Ray.hpp"

namespace kl {

class Scene;
class ScreenImage;

class Camera : public Component {
 public:
  static constexpr const char* kTypeName = "Camera";
  static void reflect(TypeBuilder<Camera>& t);
  Status after_fields_loaded() override;

  // Scene fields.
  bool orthographic = false;
  float orthographic_size = 5.0f;   // half the view height in world units
  float field_of_view = 60.0f;      // vertical, in degrees (perspective)
  float near_clip = 0.3f;
  float far_clip = 1000.0f;
  Vec4 clear_color{0.19f, 0.30f, 0.47f, 1.0f};
  std::string clear_flags = "color";  // "color" (colour and depth), "depth" (depth only), "nothing"
  float depth = 0.0f;                 // cameras draw in increasing depth; later ones draw over earlier ones
  int culling_mask = -1;              // layers drawn: bit n is layer n

  // The camera that screen-point tests use: the first enabled camera tagged "MainCamera", else the
  // enabled camera of lowest depth (scene order breaks ties); null if the scene has none.
  static Camera* main(Scene& scene);

  // World to camera space (left-handed: x right, y up, z forward; scale ignored).
  Mat4 view_matrix() const;
  // Camera space to clip space for a width / height ratio.
  Mat4 projection_matrix(float aspect) const;
  // Both, for a screen of that size in pixels.
  Mat4 view_projection(Vec2 screen_size) const;

  // The ray through a screen point, starting on the near plane (on the engine's screen, or a given one).
  Ray screen_point_to_ray(Vec2 screen_point) const;
  Ray screen_point_to_ray(Vec2 screen_point, Vec2 screen_size) const;
  // A world point on screen: x, y in pixels from the top-left, z its depth in world units along the
  // camera's forward (negative: behind the camera).
  Vec3 world_to_screen_point(Vec3 world) const;
  Vec3 world_to_screen_point(Vec3 world, Vec2 screen_size) const;
  // The world point under a screen point (x, y pixels) at depth z world units in front of the camera.
  Vec3 screen_to_world_point(Vec3 screen) const;
  Vec3 screen_to_world_point(Vec3 screen, Vec2 screen_size) const;
  // Whether a screen point lies inside a shown screen-space picture element, as this camera's screen has it.
  bool screen_point_hit(const ScreenImage& element, Vec2 screen_point) const;

  // Whether objects of `layer` are drawn by this camera.
  bool sees_layer(int layer) const;
  // The engine's screen size in pixels.
  Vec2 screen_size() const;
};

}  // namespace kl
