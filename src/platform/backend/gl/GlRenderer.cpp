#include "platform/backend/gl/GlRenderer.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/backend/gl/GlShaders.hpp"
#include "platform/render/FramePictures.hpp"
#include "platform/render/Texture.hpp"

namespace kl {

namespace {

const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// `blend_levels`: a picture drawn smaller than it is mixes its two nearest mip levels (trilinear);
// otherwise it reads the nearest level alone, bilinearly, which a software GPU does in about half
// the time and which looks the same at a glance: a surface seen by the fight's orthographic
// camera keeps one level all over, so no seam shows where the level changes.
GLuint make_sampler(GLint wrap, TexelFilter filter, bool blend_levels) {
  GLuint s = 0;
  glGenSamplers(1, &s);
  glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
  glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
  const GLint mipmapped = blend_levels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  const GLint min = filter == TexelFilter::nearest ? GL_NEAREST : filter == TexelFilter::bilinear ? GL_LINEAR : mipmapped;
  glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, min);
  glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter == TexelFilter::nearest ? GL_NEAREST : GL_LINEAR);
  return s;
}

void set_mat4(GLint at, const Mat4& m) { glUniformMatrix4fv(at, 1, GL_FALSE, &m[0][0]); }

}  // namespace

Result<std::unique_ptr<GlRenderer>> GlRenderer::create(const std::string& program_cache) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  r->programs_ = std::make_unique<GlProgramCache>(program_cache);
  Status s = r->init();
  if (!s) return s.error();
  return r;
}

Status GlRenderer::MeshProgram::build(GlProgramCache* cache) {
  if (Status s = program.build(name, shaders::kMeshVertex, shaders::kMeshFragment, defines, cache); !s) return s;
  const GlShaderProgram& p = program;
  model = p.uniform("u_model");
  view_projection = p.uniform("u_view_projection");
  normal_matrix = p.uniform("u_normal_matrix");
  uv_transform = p.uniform("u_uv_transform");
  joint_count = p.uniform("u_joint_count");
  joints = p.uniform("u_joints");
  texture = p.uniform("u_texture");
  color = p.uniform("u_color");
  lit = p.uniform("u_lit");
  opacity = p.uniform("u_opacity");
  to_light = p.uniform("u_to_light");
  light_color = p.uniform("u_light_color");
  ambient = p.uniform("u_ambient");
  camera_position = p.uniform("u_camera_position");
  camera_forward = p.uniform("u_camera_forward");
  orthographic = p.uniform("u_orthographic");
  return {};
}

Status GlRenderer::init() {
  textures_ = std::make_unique<GlTextureCache>(software());
  meshes_ = std::make_unique<GlMeshCache>();
  software_ = software();
  for (TexelFilter f : {TexelFilter::nearest, TexelFilter::bilinear, TexelFilter::trilinear}) {
    samplers_repeat_[static_cast<int>(f)] = make_sampler(GL_REPEAT, f, !software_);
    samplers_clamp_[static_cast<int>(f)] = make_sampler(GL_CLAMP_TO_EDGE, f, !software_);
  }

  // The blob: one quad of corners -1..1, as a strip.
  const float corners[8] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
  glGenVertexArrays(1, &shadow_vao_);
  glBindVertexArray(shadow_vao_);
  glGenBuffers(1, &shadow_vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, shadow_vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

  glGenVertexArrays(1, &line_vao_);
  glBindVertexArray(line_vao_);
  glGenBuffers(1, &line_vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, line_vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), offset(3 * sizeof(float)));

  glGenVertexArrays(1, &quad_vao_);
  glBindVertexArray(quad_vao_);
  glGenBuffers(1, &quad_vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
  glGenBuffers(1, &quad_ebo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_ebo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex2D, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex2D, clip)));
  glBindVertexArray(0);
  return {};
}

GlRenderer::~GlRenderer() {
  free_target();
  GLuint vaos[3] = {shadow_vao_, line_vao_, quad_vao_};
  glDeleteVertexArrays(3, vaos);
  GLuint buffers[4] = {shadow_vbo_, line_vbo_, quad_vbo_, quad_ebo_};
  glDeleteBuffers(4, buffers);
  glDeleteSamplers(3, samplers_repeat_);
  glDeleteSamplers(3, samplers_clamp_);
  meshes_.reset();
  textures_.reset();
}

void GlRenderer::draw(const RenderFrame& frame, const std::vector<const DrawList2D*>& lists) {
  draw_calls_ = 0;
  textures_->finish_mips();
  for_each_picture(frame, lists, [this](const Texture* t) { textures_->decode_ahead(t); });
  bool offscreen = bind_target(frame.width, frame.height);
  glViewport(0, 0, frame.width, frame.height);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  if (frame.cameras.empty()) {
    // Nothing looks at the scene: black, as an empty screen.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const CameraPass& pass : frame.cameras) draw_pass(frame, pass);
  // A launch's first frame: the scene goes to a software GPU's threads before the GUI's pictures
  // upload and its program is built, and is shaded meanwhile.
  if (software_ && frames_ == 0) glFlush();
  draw_2d(frame, lists);
  textures_->finish_decoding();
  if (offscreen) resolve_target();
  if (++frames_ % 300 == 0) meshes_->sweep();
}

void GlRenderer::draw_pass(const RenderFrame& frame, const CameraPass& pass) {
  glDepthMask(GL_TRUE);
  if (pass.clear == ClearMode::color) {
    glClearColor(pass.clear_color.r, pass.clear_color.g, pass.clear_color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clear == ClearMode::depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // see MeshData: clockwise seen from the front

  // Each mesh program takes the pass's camera and light when the pass first draws with it.
  ++pass_serial_;
  const bool meshes = !pass.opaque.empty() || !pass.transparent.empty();
  glActiveTexture(GL_TEXTURE0);

  glDisable(GL_BLEND);
  if (meshes && software_) {
    // A software GPU starts shading pixels only once it is handed the frame (a flush) and then does
    // it on threads of its own. The fixed scenery, which has most of the pixels, goes first and is
    // handed over while this thread skins and bins the moving bodies (whose vertices are most of
    // this thread's work). The depth test gives the same picture in either order.
    fixed_opaque_.clear();
    moving_opaque_.clear();
    for (std::uint32_t index : pass.opaque) (frame.items[index].skin_count > 0 ? moving_opaque_ : fixed_opaque_).push_back(index);
    draw_items(frame, pass, fixed_opaque_, false);
    if (!fixed_opaque_.empty() && !moving_opaque_.empty()) glFlush();
    draw_items(frame, pass, moving_opaque_, false);
  } else if (meshes) {
    draw_items(frame, pass, pass.opaque, false);
  }
  draw_shadows(frame, pass);
  if (meshes && !pass.transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    draw_items(frame, pass, pass.transparent, true);
    glDepthMask(GL_TRUE);
  }
  if (pass.draws_debug_lines) draw_lines(frame, pass);
  glDisable(GL_BLEND);
}

void GlRenderer::set_pass_uniforms(MeshProgram& p, const RenderFrame& frame, const CameraPass& pass) {
  p.pass_serial = pass_serial_;
  p.program.use();
  set_mat4(p.view_projection, pass.view_projection);
  Vec3 to_light = -frame.lighting.direction;
  glUniform3fv(p.to_light, 1, &to_light.x);
  glUniform3fv(p.light_color, 1, &frame.lighting.color.x);
  glUniform3fv(p.ambient, 1, &frame.lighting.ambient.x);
  glUniform3fv(p.camera_position, 1, &pass.position.x);
  glUniform3fv(p.camera_forward, 1, &pass.forward.x);
  glUniform1i(p.orthographic, pass.orthographic ? 1 : 0);
  glUniform1i(p.texture, 0);
}

void GlRenderer::draw_items(const RenderFrame& frame, const CameraPass& pass, const std::vector<std::uint32_t>& order,
                            bool blended) {
  const MeshProgram* current = nullptr;
  bool culling = true;
  bool mirrored = false;
  bool adding = false;
  for (std::uint32_t index : order) {
    const DrawItem& item = frame.items[index];
    // Blended at no opacity, it adds nothing to colour or alpha.
    if (blended && item.color.a <= 0.0f) continue;
    if (blended && item.additive != adding) {
      // Glows add their light; the frame's alpha stays as it was.
      adding = item.additive;
      if (adding) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (item.double_sided == culling) {
      culling = !item.double_sided;
      if (culling) glEnable(GL_CULL_FACE);
      else glDisable(GL_CULL_FACE);
    }
    if (item.mirrored != mirrored) {
      // A reflected mesh winds the other way round on screen: its front is counter-clockwise.
      mirrored = item.mirrored;
      glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    MeshProgram& p = item.texture ? textured_ : plain_;
    if (!mesh_program_ready(p)) continue;
    if (&p != current) {
      if (p.pass_serial != pass_serial_) set_pass_uniforms(p, frame, pass);
      p.program.use();
      glUniform1f(p.opacity, blended ? 1.0f : 0.0f);
      current = &p;
    }
    // Which parts of the mesh read below the picture's top level decides the filter of each.
    const Mat4 clip_from_mesh = pass.view_projection * item.model;
    const Vec2 viewport(static_cast<float>(frame.width), static_cast<float>(frame.height));
    Vec2 texels(0.0f);
    if (item.texture)
      texels = Vec2(static_cast<float>(item.texture->width()), static_cast<float>(item.texture->height())) *
               glm::abs(item.texture_scale);
    const GlMeshCache::Entry& mesh = meshes_->get(item.mesh);
    GlMeshCache::Plan plan{mesh.vao, item.texture ? 0 : mesh.index_count, mesh.index_count};
    if (item.texture)
      plan = meshes_->plan(item.mesh, clip_from_mesh, viewport, texels,
                           item.skin_count > 0 ? (blended ? GlMeshCache::Use::moving_blended : GlMeshCache::Use::moving)
                           : blended           ? GlMeshCache::Use::fixed_blended
                                               : GlMeshCache::Use::fixed_opaque);
    // Reading the nearest mip level alone, the mip sampler reads the top level bilinearly wherever
    // the picture is not drawn smaller than it is: the same pixels as the bilinear part of the
    // split. A moving body drawn in one call has its vertices skinned and binned once, not twice.
    if (software_ && item.skin_count > 0 && plan.sharp_count < plan.index_count) plan.sharp_count = 0;
    set_mat4(p.model, item.model);
    glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(p.normal_matrix, 1, GL_FALSE, &normal_matrix[0][0]);
    Vec4 uv(item.texture_offset, item.texture_scale);
    glUniform4fv(p.uv_transform, 1, &uv.x);
    glUniform4fv(p.color, 1, &item.color.x);
    glUniform1i(p.lit, item.unlit ? 0 : 1);
    auto joints = static_cast<GLint>(item.skin_count);
    glUniform1i(p.joint_count, joints);
    if (joints > 0) {
      joint_rows_.resize(static_cast<std::size_t>(joints) * 12);
      for (std::uint32_t j = 0; j < item.skin_count; ++j) {
        const Mat4& m = frame.skin_matrices[item.skin_first + j];
        for (int row = 0; row < 3; ++row)
          for (int col = 0; col < 4; ++col) joint_rows_[j * 12 + static_cast<std::uint32_t>(row * 4 + col)] = m[col][row];
      }
      glUniform4fv(p.joints, joints * 3, joint_rows_.data());
    }
    if (item.texture) glBindTexture(GL_TEXTURE_2D, textures_->get(item.texture.get()));
    glBindVertexArray(plan.vao);
    if (plan.sharp_count > 0) {
      glBindSampler(0, samplers_repeat_[static_cast<int>(TexelFilter::bilinear)]);
      glDrawElements(GL_TRIANGLES, plan.sharp_count, GL_UNSIGNED_INT, nullptr);
      ++draw_calls_;
    }
    if (plan.sharp_count < plan.index_count) {
      glBindSampler(0, samplers_repeat_[static_cast<int>(TexelFilter::trilinear)]);
      glDrawElements(GL_TRIANGLES, plan.index_count - plan.sharp_count, GL_UNSIGNED_INT,
                     offset(static_cast<std::size_t>(plan.sharp_count) * sizeof(std::uint32_t)));
      ++draw_calls_;
    }
  }
  if (adding) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glBindVertexArray(0);
}

bool GlRenderer::lazy_build(int& state, GlShaderProgram& program, const char* name, const char* vertex,
                            const char* fragment) {
  if (state == 0) {
    Status s = program.build(name, vertex, fragment, {}, programs_.get());
    state = s ? 1 : -1;
    if (!s) std::fprintf(stderr, "kickline: %s; drawn without it\n", s.message().c_str());
  }
  return state == 1;
}

bool GlRenderer::mesh_program_ready(MeshProgram& p) {
  if (p.state == 0) {
    Status s = p.build(programs_.get());
    p.state = s ? 1 : -1;
    if (!s) std::fprintf(stderr, "kickline: %s; the meshes that need it are not drawn\n", s.message().c_str());
  }
  return p.state == 1;
}

bool GlRenderer::shadow_program_ready() {
  const bool fresh = shadow_state_ == 0;
  if (!lazy_build(shadow_state_, shadow_program_, "shadow", shaders::kShadowVertex, shaders::kShadowFragment)) return false;
  if (fresh) {
    shadow_view_projection_ = shadow_program_.uniform("u_view_projection");
    shadow_blob_ = shadow_program_.uniform("u_blob");
    shadow_floor_y_ = shadow_program_.uniform("u_floor_y");
  }
  return true;
}

bool GlRenderer::quad_program_ready(QuadProgram& p, bool clip_test, bool plain) {
  if (p.state == 0) {
    std::string defines = std::string(clip_test ? "#define CLIP_TEST 1\n" : "") + (plain ? "#define PLAIN 1\n" : "");
    const char* name = clip_test ? (plain ? "clipped plain quad" : "clipped quad") : (plain ? "plain quad" : "quad");
    Status s = p.program.build(name, shaders::kQuadVertex, shaders::kQuadFragment, defines, programs_.get());
    p.state = s ? 1 : -1;
    if (!s) std::fprintf(stderr, "kickline: %s; drawn without it\n", s.message().c_str());
    p.screen_size = p.program.uniform("u_screen_size");
    p.texture = p.program.uniform("u_texture");
  }
  return p.state == 1;
}

bool GlRenderer::line_program_ready() {
  const bool fresh = line_state_ == 0;
  if (!lazy_build(line_state_, line_program_, "line", shaders::kLineVertex, shaders::kLineFragment)) return false;
  if (fresh) line_view_projection_ = line_program_.uniform("u_view_projection");
  return true;
}

void GlRenderer::draw_shadows(const RenderFrame& frame, const CameraPass& pass) {
  if (pass.shadows.empty() || !shadow_program_ready()) return;
  shadow_program_.use();
  set_mat4(shadow_view_projection_, pass.view_projection);
  glUniform1f(shadow_floor_y_, 0.0f);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Lift the disc toward the viewer in depth so it wins over the floor it lies on.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2.0f, -8.0f);
  glBindVertexArray(shadow_vao_);
  for (std::uint32_t index : pass.shadows) {
    const BlobShadow& b = frame.shadows[index];
    glUniform4f(shadow_blob_, b.centre.x, b.centre.z, b.radius, b.strength);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++draw_calls_;
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::draw_lines(const RenderFrame& frame, const CameraPass& pass) {
  if (!line_program_ready()) return;
  line_vertices_.clear();
  for (const DebugLine& l : frame.debug_lines)
    for (const Vec3& p : {l.from, l.to}) line_vertices_.insert(line_vertices_.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
  line_program_.use();
  set_mat4(line_view_projection_, pass.view_projection);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(line_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, line_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(line_vertices_.size() * sizeof(float)), line_vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(line_vertices_.size() / 7));
  ++draw_calls_;
  glBindVertexArray(0);
}

void GlRenderer::draw_2d(const RenderFrame& frame, const std::vector<const DrawList2D*>& lists) {
  // Built by the first frame rather than with the renderer: the driver's first shader build is
  // long, and the frame's new pictures decode on other cores meanwhile (see draw()).
  const bool quads_ready = quad_program_ready(quad_program_, false, false);
  batcher_.clear();
  batcher_.set_viewport(static_cast<float>(frame.width), static_cast<float>(frame.height));
  batcher_.set_visible_texels([this](const Texture* t) { return textures_->visible_texels(t); });
  batcher_.add(frame.screen_images);
  for (const DrawList2D* list : lists) batcher_.add(*list);
  batcher_.finish();
  if (batcher_.batches().empty() || !quads_ready) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Clipped quads need the per-pixel test; should it fail to build, they draw unclipped.
  QuadProgram* quads = &quad_program_;
  if (batcher_.needs_clip_test() && quad_program_ready(clipped_quad_program_, true, false)) quads = &clipped_quad_program_;
  // Quads without a picture need not sample one (drawn with the picture build should theirs fail).
  // The first frame draws them with the picture build and the white picture, the same pixels: a
  // launch waits for one quad program, not two, and the plain builds come with the next frame.
  QuadProgram* plain = quads;
  if (QuadProgram& p = batcher_.needs_clip_test() ? plain_clipped_quad_program_ : plain_quad_program_;
      frames_ > 0 && quad_program_ready(p, batcher_.needs_clip_test(), true))
    plain = &p;
  const QuadProgram* current = nullptr;
  auto use = [&](const QuadProgram* p) {
    if (p == current) return;
    current = p;
    p->program.use();
    glUniform2f(p->screen_size, static_cast<float>(frame.width), static_cast<float>(frame.height));
    glUniform1i(p->texture, 0);
  };
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(quad_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batcher_.vertices().size() * sizeof(Vertex2D)),
               batcher_.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batcher_.indices().size() * sizeof(std::uint32_t)),
               batcher_.indices().data(), GL_STREAM_DRAW);
  for (const Batch2D& b : batcher_.batches()) {
    use(b.texture ? quads : plain);
    glBindTexture(GL_TEXTURE_2D, textures_->get(b.texture));
    glBindSampler(0, samplers_clamp_[static_cast<int>(b.filter)]);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.index_count), GL_UNSIGNED_INT,
                   offset(b.first_index * sizeof(std::uint32_t)));
    ++draw_calls_;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

std::vector<std::uint8_t> GlRenderer::read_pixels(int width, int height) const {
  std::vector<std::uint8_t> bottom_up(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  std::vector<std::uint8_t> out(bottom_up.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(bottom_up.data() + static_cast<std::size_t>(height - 1 - y) * row, row, out.data() + static_cast<std::size_t>(y) * row);
  for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

bool GlRenderer::software() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  std::string renderer(name);
  return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
         renderer.find("SwiftShader") != std::string::npos;
}

void GlRenderer::set_multisampling(int samples) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::clamp(samples, 0, static_cast<int>(most));
  free_target();
}

void GlRenderer::free_target() {
  if (target_fbo_) glDeleteFramebuffers(1, &target_fbo_);
  GLuint rbs[2] = {target_colour_, target_depth_};
  glDeleteRenderbuffers(2, rbs);
  target_fbo_ = target_colour_ = target_depth_ = 0;
  target_width_ = target_height_ = 0;
}

bool GlRenderer::bind_target(int width, int height) {
  if (samples_ <= 0 || width <= 0 || height <= 0) return false;
  if (target_fbo_ && (width != target_width_ || height != target_height_)) free_target();
  if (!target_fbo_) {
    glGenRenderbuffers(1, &target_colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, target_colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &target_depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, target_depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &target_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // This GPU cannot: draw straight to the window from now on.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      free_target();
      samples_ = 0;
      return false;
    }
    target_width_ = width;
    target_height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
  return true;
}

void GlRenderer::resolve_target() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, target_width_, target_height_, 0, 0, target_width_, target_height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace kl
