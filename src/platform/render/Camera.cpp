/*
 * Turns a camera's fields and its object's transform into matrices, and maps points between screen
 * and world with them. view_projection() joins the two matrices and serves both directions:
 * screen_point_to_ray() inverts it, world_to_screen_point() applies it, and
 * screen_to_world_point() walks along the ray. The overloads without a size take the engine's
 * screen. after_fields_loaded() rejects clip distances and view sizes that the projections cannot
 * use.
 */
#include "platform/render/Camera.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/ScreenImage.hpp"

namespace kl {

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.field("orthographic", &Camera::orthographic);
  t.field("orthographic_size", &Camera::orthographic_size);
  t.field("field_of_view", &Camera::field_of_view);
  t.field("near_clip", &Camera::near_clip);
  t.field("far_clip", &Camera::far_clip);
  t.field("clear_color", &Camera::clear_color);
  t.field("clear_flags", &Camera::clear_flags);
  t.field("depth", &Camera::depth);
  t.field("culling_mask", &Camera::culling_mask);
}

Status Camera::after_fields_loaded() {
  if (clear_flags != "color" && clear_flags != "depth" && clear_flags != "nothing")
    return Error{"field 'clear_flags': '" + clear_flags + "' is not one of \"color\", \"depth\", \"nothing\""};
  // Written as negated comparisons so that NaN fails too. Below, only the field of the projection
  // in use is checked: an orthographic camera may carry any field_of_view.
  if (!(near_clip > 0.0f) || !(far_clip > near_clip))
    return Error{"fields 'near_clip' and 'far_clip': need 0 < near_clip < far_clip, got " + std::to_string(near_clip) +
                 " and " + std::to_string(far_clip)};
  if (!orthographic && !(field_of_view > 0.0f && field_of_view < 180.0f))
    return Error{"field 'field_of_view': needs 0 < degrees < 180, got " + std::to_string(field_of_view)};
  if (orthographic && !(orthographic_size > 0.0f))
    return Error{"field 'orthographic_size': must be above 0, got " + std::to_string(orthographic_size)};
  return {};
}

Camera* Camera::main(Scene& scene) {
  Camera* lowest = nullptr;
  for (Camera* cam : scene.components_of<Camera>()) {
    if (!cam->is_active_and_enabled()) continue;
    if (cam->object().tag() == "MainCamera") return cam;
    if (!lowest || cam->depth < lowest->depth) lowest = cam;
  }
  return lowest;
}

Mat4 Camera::view_matrix() const {
  const Transform& t = object().transform();
  Mat4 placement = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(placement);
}

Mat4 Camera::projection_matrix(float aspect) const {
  if (!(aspect > 0.0f)) aspect = 1.0f;
  if (orthographic) {
    float h = orthographic_size;
    float w = h * aspect;
    // With orthographic_size 5 and an aspect of 1.6 the view spans 16 by 10 units. The NO variants
    // put the near plane at depth -1 and the far plane at 1, which screen_point_to_ray() depends
    // on.
    return glm::orthoLH_NO(-w, w, -h, h, near_clip, far_clip);
  }
  return glm::perspectiveLH_NO(glm::radians(field_of_view), aspect, near_clip, far_clip);
}

Mat4 Camera::view_projection(Vec2 screen_size) const {
  float aspect = screen_size.y > 0.0f ? screen_size.x / screen_size.y : 1.0f;
  return projection_matrix(aspect) * view_matrix();
}

Vec2 Camera::screen_size() const {
  return Vec2(static_cast<float>(engine().screen_width()), static_cast<float>(engine().screen_height()));
}

Ray Camera::screen_point_to_ray(Vec2 screen_point) const { return screen_point_to_ray(screen_point, screen_size()); }

Ray Camera::screen_point_to_ray(Vec2 p, Vec2 size) const {
  // On an 800 by 600 screen (0, 0) becomes (-1, 1) and (400, 300) becomes (0, 0); y flips because
  // clip space grows upward.
  Vec2 ndc(p.x / size.x * 2.0f - 1.0f, 1.0f - p.y / size.y * 2.0f);
  Mat4 inv = glm::inverse(view_projection(size));
  Vec4 near_point = inv * Vec4(ndc, -1.0f, 1.0f);
  Vec4 far_point = inv * Vec4(ndc, 1.0f, 1.0f);
  Vec3 a = Vec3(near_point) / near_point.w;
  Vec3 b = Vec3(far_point) / far_point.w;
  return Ray{a, glm::normalize(b - a)};
}

Vec3 Camera::world_to_screen_point(Vec3 world) const { return world_to_screen_point(world, screen_size()); }

Vec3 Camera::world_to_screen_point(Vec3 world, Vec2 size) const {
  Vec4 clip = view_projection(size) * Vec4(world, 1.0f);
  const Transform& t = object().transform();
  float depth_along = glm::dot(world - t.position(), t.forward());
  // In perspective w is the depth, zero for a point level with the camera; dividing by it gives no
  // position, so the screen's centre is returned.
  if (std::fabs(clip.w) < 1e-12f) return Vec3(size * 0.5f, depth_along);
  Vec2 ndc = Vec2(clip) / clip.w;
  return Vec3((ndc.x + 1.0f) * 0.5f * size.x, (1.0f - ndc.y) * 0.5f * size.y, depth_along);
}

Vec3 Camera::screen_to_world_point(Vec3 screen) const { return screen_to_world_point(screen, screen_size()); }

Vec3 Camera::screen_to_world_point(Vec3 screen, Vec2 size) const {
  Ray r = screen_point_to_ray(Vec2(screen), size);
  const Transform& t = object().transform();
  Vec3 fwd = t.forward();
  float start = glm::dot(r.origin - t.position(), fwd);
  float along = glm::dot(r.direction, fwd);
  if (std::fabs(along) < 1e-12f) return r.origin;
  // The ray starts on the near plane, so that depth comes off first, and a slanted ray travels
  // farther: near 0.3, z 10 and `along` 0.8 give 9.7 / 0.8, about 12.1 units.
  return r.point_at((screen.z - start) / along);
}

bool Camera::screen_point_hit(const ScreenImage& element, Vec2 screen_point) const {
  return element.hit_test(screen_point, screen_size());
}

bool Camera::sees_layer(int layer) const {
  if (layer < 0 || layer > 31) return false;
  // A mask of 5 shows layers 0 and 2, and -1 shows all 32; the range check above keeps the shift
  // defined.
  return (static_cast<unsigned>(culling_mask) >> static_cast<unsigned>(layer)) & 1u;
}

}  // namespace kl
