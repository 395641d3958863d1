#pragma once
// How a picture falls on the screen, worked out on the CPU so each draw can take the cheapest
// filter that gives the same pixels. A software GPU pays per pixel for the filter: trilinear
// (two levels, a level of detail per pixel block) costs about twice plain bilinear, and nearest
// less again. Where a picture is drawn at its own size or larger its smaller mip levels are never
// read, so bilinear draws the same picture; where its texel centres land on pixel centres, nearest
// does.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/DrawList2D.hpp"
#include "platform/render/MeshData.hpp"
#include "platform/render/TexelBox.hpp"

namespace kl {

// Ordered from cheapest: a batch takes the most demanding filter among its quads.
enum class TexelFilter : std::uint8_t { nearest = 0, bilinear = 1, trilinear = 2 };

// Texels per pixel along the quad's worse direction (GL's level-of-detail scale): above 1 the
// picture is drawn smaller than it is and its mip levels are read.
float quad_texels_per_pixel(const Quad2D& q, int texture_width, int texture_height);

// The filter a GUI quad needs: nearest when it is upright, on whole pixels and at exactly its
// texels' size (every pixel centre on a texel centre), bilinear when it is drawn no smaller than
// its texels, trilinear otherwise. A quad without a picture samples one white texel: nearest.
TexelFilter quad_filter(const Quad2D& q);

// The texels of an RGBA8 picture that are not fully transparent: columns x0 .. x1 - 1, rows
// y0 .. y1 - 1 (all zero when none is).
TexelBox visible_texels(const std::uint8_t* rgba, int width, int height);

// `q` cut down to the part that can show a texel of `box` (its picture's visible texels): a
// blended quad adds nothing where its picture is transparent, so its pixels there need not be
// drawn. A margin of texels stays for the filter's reach (more when mip levels are read). Returns
// false when nothing of it can show. Only upright-or-slanted parallelograms are cut; others, and
// quads without a picture, are left whole.
bool trim_to_visible(Quad2D& q, const TexelBox& box);

// One mesh drawn with one picture through `pixel_from_mesh` (clip space of the mesh's vertices,
// then the viewport): its triangles reordered for the draw, those that never read below the top
// mip level first, then the rest (`sharp_count` splits them), each part nearest first so the
// depth test drops the hidden pixels of what lies behind before they are shaded.
struct TriangleOrder {
  std::vector<std::uint32_t> indices;
  std::uint32_t sharp_count = 0;  // indices of the first part
};

// `texels` is the picture's size in texels times the draw's texture scale.
void order_triangles_for_filter(const MeshData& mesh, const Mat4& clip_from_mesh, Vec2 viewport, Vec2 texels,
                                TriangleOrder& out);

// The same for a mesh whose vertices move (a skinned body), whose depth order changes with every
// pose: only the split, each part in the mesh's own order. Its triangles are judged face-on from
// the rest shape, with room for the surface to turn up to 60 degrees away from the camera.
void order_moving_triangles_for_filter(const MeshData& mesh, const Mat4& clip_from_mesh, Vec2 viewport, Vec2 texels,
                                       TriangleOrder& out);
// Whether any part of such a mesh can be drawn smaller than its texels.
bool mesh_needs_mips(const MeshData& mesh, const Mat4& clip_from_mesh, Vec2 viewport, Vec2 texels);

}  // namespace kl
