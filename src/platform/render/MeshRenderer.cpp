#include "platform/render/MeshRenderer.hpp"

namespace kl {

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
  t.field("primitive", &MeshRenderer::primitive);
  t.field("texture", &MeshRenderer::texture);
  t.field("color", &MeshRenderer::color);
  t.field("texture_offset", &MeshRenderer::texture_offset);
  t.field("texture_scale", &MeshRenderer::texture_scale);
  t.field("transparent", &MeshRenderer::transparent);
  t.field("unlit", &MeshRenderer::unlit);
  t.field("cast_shadow", &MeshRenderer::cast_shadow);
  t.field("sort_order", &MeshRenderer::sort_order);
}

}  // namespace kl
