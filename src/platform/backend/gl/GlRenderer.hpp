#pragma once
// Executes a RenderFrame with OpenGL ES 3.0 in the current context: each camera's pass (clear,
// opaque items, blob shadows, transparent items, debug lines), then the screen-space elements and
// the GUI list as texture batches.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gl/GlHeaders.hpp"
#include "platform/backend/gl/GlMeshCache.hpp"
#include "platform/backend/gl/GlProgramCache.hpp"
#include "platform/backend/gl/GlShaderProgram.hpp"
#include "platform/backend/gl/GlTextureCache.hpp"
#include "platform/core/Result.hpp"
#include "platform/render/QuadBatcher.hpp"
#include "platform/render/RenderBackend.hpp"

namespace kl {

class GlRenderer : public RenderBackend {
 public:
  // Builds buffers in the current context (shaders follow when first drawn with). With a
  // `program_cache` folder, linked programs are kept there for the next launch (GlProgramCache).
  static Result<std::unique_ptr<GlRenderer>> create(const std::string& program_cache = {});
  ~GlRenderer() override;

  void draw(const RenderFrame& frame, const std::vector<const DrawList2D*>& lists) override;
  // The framebuffer's pixels as RGBA8, top row first (alpha forced opaque).
  std::vector<std::uint8_t> read_pixels(int width, int height) const;
  // Smooths edges by drawing into a multisampled target of our own, resolved into the window at
  // the end of each frame (0: draw straight into the window). Clamped to what the GPU offers.
  void set_multisampling(int samples);
  // Whether the GPU is a software one (Mesa's llvmpipe or softpipe, SwiftShader): every pixel costs CPU.
  bool software() const;
  // See GlTextureCache::set_deferred_mips (software GPUs only; off for screenshots).
  void set_deferred_mips(bool on) { textures_->set_deferred_mips(on); }
  // Draw calls of the last frame (2D batches included).
  int draw_calls() const { return draw_calls_; }

 private:
  GlRenderer() = default;
  Status init();
  void draw_pass(const RenderFrame& frame, const CameraPass& pass);
  void draw_items(const RenderFrame& frame, const CameraPass& pass, const std::vector<std::uint32_t>& order, bool blended);
  void draw_shadows(const RenderFrame& frame, const CameraPass& pass);
  void draw_lines(const RenderFrame& frame, const CameraPass& pass);
  void draw_2d(const RenderFrame& frame, const std::vector<const DrawList2D*>& lists);
  // Meshes, shadows and debug lines are built when first drawn: a menu never pays for shadows,
  // a launch's first frame pays for no mesh program it does not draw with.
  struct MeshProgram;
  bool mesh_program_ready(MeshProgram& p);
  bool shadow_program_ready();
  bool line_program_ready();
  bool lazy_build(int& state, GlShaderProgram& program, const char* name, const char* vertex, const char* fragment);
  bool bind_target(int width, int height);
  void resolve_target();
  void free_target();

  std::unique_ptr<GlTextureCache> textures_;
  std::unique_ptr<GlMeshCache> meshes_;
  std::unique_ptr<GlProgramCache> programs_;
  // The mesh shader in its two builds: plain colour, and textured.
  struct MeshProgram {
    MeshProgram(const char* program_name, const char* program_defines) : name(program_name), defines(program_defines) {}
    GlShaderProgram program;
    GLint model = -1, view_projection = -1, normal_matrix = -1, uv_transform = -1, joint_count = -1, joints = -1,
          texture = -1, color = -1, lit = -1, opacity = -1, to_light = -1, light_color = -1, ambient = -1,
          camera_position = -1, camera_forward = -1, orthographic = -1;
    const char* name;
    const char* defines;
    int state = 0;                   // 0 not built yet, 1 ready, -1 failed
    std::uint64_t pass_serial = 0;   // the pass whose camera and light it holds
    Status build(GlProgramCache* cache);
  };
  void set_pass_uniforms(MeshProgram& p, const RenderFrame& frame, const CameraPass& pass);
  MeshProgram plain_{"mesh", ""};
  MeshProgram textured_{"textured mesh", "#define TEXTURED 1\n"};
  std::uint64_t pass_serial_ = 0;
  struct QuadProgram {
    GlShaderProgram program;
    GLint screen_size = -1, texture = -1;
    int state = 0;  // 0 not built yet, 1 ready, -1 failed
  };
  bool quad_program_ready(QuadProgram& p, bool clip_test, bool plain);
  GlShaderProgram shadow_program_, line_program_;
  QuadProgram quad_program_, clipped_quad_program_, plain_quad_program_, plain_clipped_quad_program_;
  GLint shadow_view_projection_ = -1, shadow_blob_ = -1, shadow_floor_y_ = -1;
  GLint line_view_projection_ = -1;
  int shadow_state_ = 0, line_state_ = 0;  // 0 not built yet, 1 ready, -1 failed
  // Per TexelFilter: the scene's pictures repeat, the 2D ones stop at their edges.
  GLuint samplers_repeat_[3] = {}, samplers_clamp_[3] = {};
  GLuint shadow_vao_ = 0, shadow_vbo_ = 0;
  GLuint line_vao_ = 0, line_vbo_ = 0;
  GLuint quad_vao_ = 0, quad_vbo_ = 0, quad_ebo_ = 0;
  QuadBatcher batcher_;
  // A software GPU: mip levels read one at a time, fixed scenery handed over before moving bodies.
  bool software_ = false;
  std::vector<std::uint32_t> fixed_opaque_, moving_opaque_;
  std::vector<float> joint_rows_;
  std::vector<float> line_vertices_;
  int samples_ = 0;
  GLuint target_fbo_ = 0, target_colour_ = 0, target_depth_ = 0;
  int target_width_ = 0, target_height_ = 0;
  std::uint64_t frames_ = 0;
  int draw_calls_ = 0;
};

}  // namespace kl
