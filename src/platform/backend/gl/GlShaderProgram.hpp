#pragma once
// A linked vertex + fragment shader pair and its uniform locations.
#include "platform/EngineInternal.hpp"
#include <string>

#include "platform/backend/gl/GlHeaders.hpp"
#include "platform/core/Result.hpp"

namespace kl {

class GlProgramCache;

class GlShaderProgram {
 public:
  GlShaderProgram() = default;
  ~GlShaderProgram();
  GlShaderProgram(const GlShaderProgram&) = delete;
  GlShaderProgram& operator=(const GlShaderProgram&) = delete;

  // Compiles and links as GLSL ES 3.00, with `defines` ("#define X 1" lines) ahead of both
  // sources; the error carries the shader log and the program's name. With a `cache`, a program
  // linked at an earlier launch is taken from it instead, and one built here is kept in it.
  Status build(const std::string& name, const char* vertex_source, const char* fragment_source,
               const std::string& defines = {}, GlProgramCache* cache = nullptr);
  GLuint id() const { return program_; }
  void use() const { glUseProgram(program_); }
  // -1 when the uniform is missing or optimised away (setting it then does nothing).
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace kl
