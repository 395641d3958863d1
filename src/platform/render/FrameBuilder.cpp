/*
 * Gathers a scene's active renderers, cameras, light and screen images into one RenderFrame for
 * drawing. build_render_frame() first makes one item per drawable mesh, then the lighting and
 * floor shadows, then one pass per camera, which refers to items and shadows by index. Items and
 * shadows must therefore be complete before the first pass is made. The skin matrices of all items
 * share one array, and each skinned item notes its own range in it.
 */
#include "platform/render/FrameBuilder.hpp"

#include <algorithm>
#include <string>
#include <cmath>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawOrder.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PrimitiveMeshes.hpp"
#include "platform/render/ScreenImage.hpp"
#include "platform/render/SkinMatrices.hpp"

namespace kl {

namespace {

struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
};

// Transforms all eight corners, since a rotation can make any of them the outermost. Bits 0, 1 and
// 2 of i choose the high x, y and z, so i = 5 is (hi.x, lo.y, hi.z).
Bounds transformed_bounds(const Mat4& m, Vec3 lo, Vec3 hi) {
  Bounds b{Vec3(1e30f), Vec3(-1e30f)};
  for (int i = 0; i < 8; ++i) {
    Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    Vec3 w = Vec3(m * Vec4(corner, 1.0f));
    b.min = glm::min(b.min, w);
    b.max = glm::max(b.max, w);
  }
  return b;
}

// A posed character's extent: its joints, padded for the flesh around them. `footprint` is the
// part that stands on the floor: the joints of the lower body (arms held out cast no blob).
Bounds bone_bounds(const MeshRenderer& r, Bounds& footprint) {
  // Starts inside out, so the first joint sets both ends. If no bone is alive it is returned that
  // way, and the caller recognises it by min.x > max.x.
  Bounds b{Vec3(1e30f), Vec3(-1e30f)};
  footprint = b;
  int found = 0;
  for (const Ref<Transform>& bone : r.bones)
    if (Transform* t = bone.get()) {
      Vec3 p = t->position();
      b.min = glm::min(b.min, p);
      b.max = glm::max(b.max, p);
      ++found;
    }
  if (!found) return b;
  float height = b.max.y - b.min.y;
  // Joints from y = 0 to 1.8 put this limit at 0.72 and the pad below at 0.144. The lowest joint
  // is within the limit, so the footprint does not stay inside out.
  float knees = b.min.y + 0.4f * height;
  for (const Ref<Transform>& bone : r.bones)
    if (Transform* t = bone.get()) {
      Vec3 p = t->position();
      if (p.y > knees) continue;
      footprint.min = glm::min(footprint.min, p);
      footprint.max = glm::max(footprint.max, p);
    }
  float pad = 0.08f * height;
  b.min -= Vec3(pad, 0.0f, pad);
  b.max += Vec3(pad, pad * 0.5f, pad);
  // Only x and z come from the lower joints; the height is that of the whole body, which
  // blob_shadows() uses to size the blob.
  footprint.min = Vec3(footprint.min.x - pad, b.min.y, footprint.min.z - pad);
  footprint.max = Vec3(footprint.max.x + pad, b.max.y, footprint.max.z + pad);
  return b;
}

// A reflection (a mirrored model, scale x = -1) turns every triangle's winding around. A skinned
// mesh is placed by its bones, so their world matrices decide, not the renderer's own transform.
bool is_mirrored(const MeshRenderer& r, const Mat4& model, bool skinned) {
  // The first live bone that has an inverse bind matrix decides for the whole mesh; without one,
  // the renderer's own transform does.
  if (skinned)
    for (std::size_t i = 0; i < r.bones.size() && i < r.inverse_bind.size(); ++i)
      if (Transform* bone = r.bones[i].get()) return glm::determinant(glm::mat3(bone->local_to_world() * r.inverse_bind[i])) < 0.0f;
  return glm::determinant(glm::mat3(model)) < 0.0f;
}

SceneLighting scene_lighting(Light* light) {
  SceneLighting l;
  if (!light) {
    // No light in the scene: a soft sun from above, behind the viewer's left shoulder.
    l.direction = glm::normalize(Vec3(0.35f, -0.8f, 0.5f));
    l.color = Vec3(0.85f, 0.82f, 0.77f);
    l.ambient = Vec3(0.5f, 0.52f, 0.58f);
    l.shadow_strength = 0.6f;
    return l;
  }
  l.direction = light->direction();
  l.color = Vec3(light->color) * light->intensity;
  l.ambient = Vec3(light->ambient_color);
  l.shadow_strength = std::clamp(light->shadow_strength, 0.0f, 1.0f);
  return l;
}

ClearMode clear_mode(const std::string& flags) {
  if (flags == "depth") return ClearMode::depth;
  if (flags == "nothing") return ClearMode::nothing;
  return ClearMode::color;
}

}  // namespace

std::vector<BlobShadow> blob_shadows(const std::vector<std::pair<Vec3, Vec3>>& caster_bounds, const std::vector<int>& layers,
                                     float strength) {
  // Group casters that stand over one another (a head over a body, a sword in a hand): one blob each.
  struct Group {
    Vec3 min, max;
    int layer;
  };
  std::vector<Group> groups;
  // Half the wider horizontal side, which stands for the radius of a caster.
  auto footprint = [](Vec3 lo, Vec3 hi) { return 0.5f * std::max(hi.x - lo.x, hi.z - lo.z); };
  for (std::size_t i = 0; i < caster_bounds.size(); ++i) {
    auto [lo, hi] = caster_bounds[i];
    int layer = i < layers.size() ? layers[i] : 0;
    if (hi.y < 0.0f) continue;  // under the floor
    Vec2 c(0.5f * (lo.x + hi.x), 0.5f * (lo.z + hi.z));
    bool merged = false;
    for (Group& g : groups) {
      if (g.layer != layer) continue;  // cameras that see one may not see the other
      Vec2 gc(0.5f * (g.min.x + g.max.x), 0.5f * (g.min.z + g.max.z));
      // The mean of the two radii; centres closer than half of it merge, so two casters 1 unit
      // wide join when under 0.25 apart. The first group that matches takes the caster, so the
      // outcome can depend on their order.
      float reach = 0.5f * (footprint(lo, hi) + footprint(g.min, g.max));
      if (glm::length(c - gc) < reach * 0.5f) {
        g.min = glm::min(g.min, lo);
        g.max = glm::max(g.max, hi);
        merged = true;
        break;
      }
    }
    if (!merged) groups.push_back(Group{lo, hi, layer});
  }
  std::vector<BlobShadow> out;
  for (const Group& g : groups) {
    float height = std::max(g.max.y - std::max(g.min.y, 0.0f), 0.0f);
    float elevation = std::max(g.min.y, 0.0f);
    // Wide enough for the feet of a standing figure, never a pin-point under a thin pole.
    float radius = std::max(footprint(g.min, g.max) * 1.2f, 0.18f * height);
    if (radius <= 1e-4f) continue;
    // Lifting the object off the floor spreads and fades its shadow.
    float lift = elevation / std::max(radius * 2.0f, 1e-3f);
    BlobShadow b;
    b.centre = Vec3(0.5f * (g.min.x + g.max.x), 0.0f, 0.5f * (g.min.z + g.max.z));
    // For radius 0.5 and an underside 1 unit up, lift is 1: the blob grows to 0.65 and its
    // strength is divided by 2.5. The growth stops at lift 2, while the fading goes on until the
    // blob is left out at 0.01 or less.
    b.radius = radius * (1.0f + 0.3f * std::min(lift, 2.0f));
    b.strength = strength / (1.0f + 1.5f * lift * lift);
    b.layer = g.layer;
    if (b.strength > 0.01f) out.push_back(b);
  }
  return out;
}

void build_render_frame(Scene* scene, Vec2 screen_size, const std::vector<DebugLine>& debug_lines, RenderFrame& out) {
  // Cleared and sized before the scene check, so a null scene gives an empty frame of the right
  // size.
  out.clear();
  out.width = static_cast<int>(screen_size.x);
  out.height = static_cast<int>(screen_size.y);
  if (!scene) return;

  std::vector<Camera*> cameras;
  std::vector<ScreenImage*> images;
  Light* light = nullptr;
  std::vector<std::pair<Vec3, Vec3>> caster_bounds;
  std::vector<int> caster_layers;
  std::uint32_t order = 0;
  for (MeshRenderer* r : scene->components_of<MeshRenderer>()) {
    if (!r->is_active_and_enabled()) continue;
    // A mesh set on the renderer wins over its named primitive; one without indices makes no item
    // and casts no shadow.
    std::shared_ptr<const MeshData> mesh = r->mesh ? r->mesh : primitive_mesh(r->primitive);
    if (!mesh || mesh->indices.empty()) continue;
    DrawItem item;
    item.model = r->object().transform().local_to_world();
    Bounds b, footprint;
    bool skinned = mesh->skinned && !r->bones.empty();
    item.mirrored = is_mirrored(*r, item.model, skinned);
    if (skinned) {
      // Read before the append, when the array's size is the index of this item's first matrix.
      item.skin_first = static_cast<std::uint32_t>(out.skin_matrices.size());
      item.skin_count = static_cast<std::uint32_t>(append_skin_matrices(*r, out.skin_matrices));
      b = bone_bounds(*r, footprint);
      if (b.min.x > b.max.x) footprint = b = transformed_bounds(item.model, mesh->bounds_min, mesh->bounds_max);
    } else {
      footprint = b = transformed_bounds(item.model, mesh->bounds_min, mesh->bounds_max);
    }
    // Empties the local pointer, so whatever reads `mesh` has to come before this line.
    item.mesh = std::move(mesh);
    item.texture = r->texture;
    item.color = r->color;
    item.texture_offset = r->texture_offset;
    item.texture_scale = r->texture_scale;
    // A faded colour alone is enough: alpha 0.5 goes to the blended list even when `transparent`
    // is false.
    item.blended = r->transparent || r->additive || r->color.a < 0.999f;
    item.additive = r->additive;
    item.unlit = r->unlit;
    item.double_sided = r->double_sided;
    item.sort_order = r->sort_order;
    item.layer = r->object().layer();
    item.centre = 0.5f * (b.min + b.max);
    item.scene_order = order++;
    out.items.push_back(std::move(item));
    if (r->cast_shadow) {
      caster_bounds.emplace_back(footprint.min, footprint.max);
      caster_layers.push_back(r->object().layer());
    }
  }
  for (Camera* cam : scene->components_of<Camera>())
    if (cam->is_active_and_enabled()) cameras.push_back(cam);
  for (ScreenImage* img : scene->components_of<ScreenImage>())
    if (img->is_active_and_enabled()) images.push_back(img);
  for (Light* l : scene->components_of<Light>())
    if (l->is_active_and_enabled()) {
      // The first enabled light in scene order lights the whole frame; later ones are not looked
      // at.
      light = l;
      break;
    }

  out.lighting = scene_lighting(light);
  out.shadows = blob_shadows(caster_bounds, caster_layers, out.lighting.shadow_strength);
  if (!debug_lines.empty()) out.debug_lines = debug_lines;

  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  Camera* main = Camera::main(*scene);
  for (Camera* cam : cameras) {
    CameraPass pass;
    const Transform& t = cam->object().transform();
    pass.view = cam->view_matrix();
    float aspect = screen_size.y > 0.0f ? screen_size.x / screen_size.y : 1.0f;
    pass.projection = cam->projection_matrix(aspect);
    pass.view_projection = pass.projection * pass.view;
    pass.position = t.position();
    pass.forward = glm::normalize(t.forward());
    pass.orthographic = cam->orthographic;
    pass.clear = clear_mode(cam->clear_flags);
    pass.clear_color = cam->clear_color;
    // Limited to the main camera, so that several cameras do not repeat the lines.
    pass.draws_debug_lines = cam == main && !out.debug_lines.empty();
    for (std::uint32_t i = 0; i < out.items.size(); ++i) {
      const DrawItem& item = out.items[i];
      if (!cam->sees_layer(item.layer)) continue;
      (item.blended ? pass.transparent : pass.opaque).push_back(i);
    }
    for (std::uint32_t i = 0; i < out.shadows.size(); ++i)
      if (cam->sees_layer(out.shadows[i].layer)) pass.shadows.push_back(i);
    sort_opaque(pass.opaque, out.items, pass.position, pass.forward);
    sort_transparent(pass.transparent, out.items, pass.position, pass.forward);
    out.cameras.push_back(std::move(pass));
  }

  std::stable_sort(images.begin(), images.end(), [](ScreenImage* a, ScreenImage* b) { return a->sort_order < b->sort_order; });
  for (ScreenImage* img : images) {
    Vec4 r = img->screen_rect(screen_size);
    Quad2D q;
    q.corners[0] = Vec2(r.x, r.y);
    q.corners[1] = Vec2(r.x + r.z, r.y);
    q.corners[2] = Vec2(r.x + r.z, r.y + r.w);
    q.corners[3] = Vec2(r.x, r.y + r.w);
    q.color = img->color;
    q.texture = img->texture.get();
    // The quad holds a bare pointer, so the list shares ownership to keep the texture alive until
    // the frame is drawn.
    if (img->texture) out.screen_images.keep(img->texture);
    out.screen_images.add(q);
  }
}

}  // namespace kl
