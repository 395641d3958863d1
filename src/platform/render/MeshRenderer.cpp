/*
 * Binds the renderer's scene fields to their names and checks the loaded primitive name, so that a
 * misspelt shape is reported at loading. The mesh, bones and inverse_bind are not bound here, as
 * code sets them.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/render/PrimitiveMeshes.hpp"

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
  t.field("double_sided", &MeshRenderer::double_sided);
  t.field("additive", &MeshRenderer::additive);
}

Status MeshRenderer::after_fields_loaded() {
  // Empty passes, since the mesh may come from code; other names must match exactly, so "Cube" is
  // refused.
  if (!primitive.empty() && !is_primitive_name(primitive))
    return Error{"field 'primitive': '" + primitive +
                 "' is not one of \"quad\", \"plane\", \"cube\", \"sphere\", \"capsule\", \"cylinder\" (or \"\" for a mesh set by code)"};
  return {};
}

}  // namespace kl
