#pragma once
// The renderer's shaders, GLSL ES 3.00: the same sources serve WebGL 2. The "#version 300 es"
// line is put in front when they are built.
#include "platform/EngineInternal.hpp"
namespace kl::shaders {

// Lit or unlit meshes, optionally skinned (up to 64 joints, three rows of an affine matrix each).
// Light and colour are worked out per vertex: software renderers (and small phones) pay per pixel, and a
// directional light on flat faces seen by an orthographic camera gives the same picture.
// The fragment shader comes in two builds, with and without a texture (prefixed by "#define TEXTURED").
inline constexpr const char* kMeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in uvec4 a_joints;
layout(location = 5) in vec4 a_weights;
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
uniform vec4 u_uv_transform;  // offset xy, scale zw
uniform int u_joint_count;
uniform vec4 u_joints[192];
uniform int u_lit;
uniform vec3 u_to_light;      // unit, toward the light
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_position;
uniform vec3 u_camera_forward;
uniform int u_orthographic;
uniform vec4 u_color;
uniform float u_opacity;  // 1 for blended items; opaque ones ignore their alpha
out vec2 v_uv;
out vec4 v_tint;   // material and vertex colour times the light; alpha as drawn
out vec3 v_shine;  // added on top (highlights)

mat4 joint_matrix(uint j) {
  int k = min(int(j), u_joint_count - 1) * 3;
  return transpose(mat4(u_joints[k], u_joints[k + 1], u_joints[k + 2], vec4(0.0, 0.0, 0.0, 1.0)));
}

void main() {
  vec4 p = vec4(a_position, 1.0);
  vec3 n = a_normal;
  float total = a_weights.x + a_weights.y + a_weights.z + a_weights.w;
  if (u_joint_count > 0 && total > 0.0) {
    mat4 skin = (joint_matrix(a_joints.x) * a_weights.x + joint_matrix(a_joints.y) * a_weights.y +
                 joint_matrix(a_joints.z) * a_weights.z + joint_matrix(a_joints.w) * a_weights.w) / total;
    p = skin * p;
    n = mat3(skin) * n;
  }
  vec4 world = u_model * p;
  // Offset and scale count v upward from the picture's bottom; meshes and pictures keep v downward.
  vec2 uv = vec2(a_uv.x, 1.0 - a_uv.y) * u_uv_transform.zw + u_uv_transform.xy;
  v_uv = vec2(uv.x, 1.0 - uv.y);
  vec3 light = vec3(1.0);
  v_shine = vec3(0.0);
  if (u_lit == 1) {
    n = normalize(u_normal_matrix * n);
    vec3 to_eye = u_orthographic == 1 ? -u_camera_forward : normalize(u_camera_position - world.xyz);
    // Half-Lambert keeps the turned-away side shaped instead of flat.
    float ndl = dot(n, u_to_light);
    float wrap = 0.5 + 0.5 * ndl;
    float diffuse = max(ndl, 0.0) * 0.8 + 0.2 * wrap * wrap;
    // Ambient from a brighter sky above and a darker floor below.
    vec3 ambient = u_ambient * mix(0.7, 1.1, 0.5 + 0.5 * n.y);
    float edge = clamp(1.0 - dot(n, to_eye), 0.0, 1.0);
    float rim = edge * edge * edge * 0.22;
    light = ambient + u_light_color * diffuse + rim * (u_ambient + u_light_color * 0.3);
    vec3 h = normalize(u_to_light + to_eye);
    float s = clamp(dot(n, h), 0.0, 1.0);
    v_shine = u_light_color * pow(s, 24.0) * 0.18 * step(0.0, ndl);
  }
  // The colours and the light are all the fragment needs but the picture: multiplied here, once
  // per vertex, a software GPU interpolates and multiplies less per pixel.
  vec4 colour = u_color * a_color;
  v_tint = vec4(colour.rgb * light, mix(1.0, colour.a, u_opacity));
  gl_Position = u_view_projection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_tint;
in vec3 v_shine;
uniform sampler2D u_texture;
uniform highp float u_opacity;
out vec4 frag_color;

void main() {
#ifdef TEXTURED
  vec4 picture = texture(u_texture, v_uv);
  frag_color = vec4(v_tint.rgb * picture.rgb + v_shine, v_tint.a * mix(1.0, picture.a, u_opacity));
#else
  frag_color = vec4(v_tint.rgb + v_shine, v_tint.a);
#endif
}
)";

// A soft disc on the floor plane: dark in the middle, fading to nothing at the rim.
inline constexpr const char* kShadowVertex = R"(
precision highp float;
layout(location = 0) in vec2 a_corner;
uniform mat4 u_view_projection;
uniform vec4 u_blob;  // centre x, centre z, radius, strength
uniform float u_floor_y;
out vec2 v_local;
void main() {
  v_local = a_corner;
  vec3 world = vec3(u_blob.x + a_corner.x * u_blob.z, u_floor_y, u_blob.y + a_corner.y * u_blob.z);
  gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
precision mediump float;
in vec2 v_local;
uniform highp vec4 u_blob;
out vec4 frag_color;
void main() {
  float r = length(v_local);
  // Bell-shaped, soft all the way out, nothing past the rim.
  float fall = clamp(1.0 - r * r, 0.0, 1.0);
  float a = u_blob.w * fall * fall * (0.35 + 0.65 * fall);
  frag_color = vec4(0.02, 0.02, 0.05, a);
}
)";

// Debug lines in world space.
inline constexpr const char* kLineVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_projection;
out vec4 v_color;
void main() {
  v_color = a_color;
  gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kLineFragment = R"(
precision mediump float;
in vec4 v_color;
out vec4 frag_color;
void main() { frag_color = v_color; }
)";

// 2D quads in screen pixels with a clip rectangle per vertex. The build with "#define CLIP_TEST"
// drops the pixels outside it; frames whose quads all lie inside their clips use the build without,
// which a software rasteriser runs faster (no per-pixel test, no discard). Quads without a picture
// draw with the build "#define PLAIN", which samples nothing.
inline constexpr const char* kQuadVertex = R"(
precision highp float;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_clip;
uniform vec2 u_screen_size;
out vec2 v_position;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_clip;
void main() {
  v_position = a_position;
  v_uv = a_uv;
  v_color = a_color;
  v_clip = a_clip;
  vec2 ndc = a_position / u_screen_size * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(
precision mediump float;
in highp vec2 v_position;
in vec2 v_uv;
in vec4 v_color;
flat in highp vec4 v_clip;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
#ifdef CLIP_TEST
  if (v_position.x < v_clip.x || v_position.y < v_clip.y || v_position.x >= v_clip.z || v_position.y >= v_clip.w) discard;
#endif
#ifdef PLAIN
  frag_color = v_color;
#else
  frag_color = texture(u_texture, v_uv) * v_color;
#endif
}
)";

}  // namespace kl::shaders
