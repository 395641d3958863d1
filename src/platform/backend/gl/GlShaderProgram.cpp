/*
 * Turns a vertex and a fragment source into a linked GL program, or takes the program ready-made
 * from the cache when one is given and has it. build() puts the full texts together first, because
 * the cache is asked with the same texts that compile() receives. A stage or link that fails comes
 * back as an Error holding the program's name and the driver's log.
 */
#include "platform/backend/gl/GlShaderProgram.hpp"

#include <vector>

#include "platform/backend/gl/GlProgramCache.hpp"

namespace kl {

namespace {

std::string trimmed(const std::vector<char>& log) {
  std::string s(log.data());
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

Result<GLuint> compile(const std::string& name, GLenum kind, const std::string& text) {
  GLuint shader = glCreateShader(kind);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in this length and reports 0 for no log; keeping at least one
    // zero byte gives trimmed() a terminated string either way.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    return Error{"shader '" + name + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + "): " + trimmed(log)};
  }
  return shader;
}

}  // namespace

GlShaderProgram::~GlShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

Status GlShaderProgram::build(const std::string& name, const char* vertex_source, const char* fragment_source,
                              const std::string& defines, GlProgramCache* cache) {
  const std::string vertex_text = "#version 300 es\n" + defines + vertex_source;
  const std::string fragment_text = "#version 300 es\n" + defines + fragment_source;
  std::string sources;
  if (cache && cache->enabled()) {
    // The zero byte marks where one text ends and the other begins. A non-empty `sources` also
    // tells the steps below that a cache is in use.
    sources = vertex_text + '\0' + fragment_text;
    program_ = glCreateProgram();
    if (cache->load(program_, sources)) return {};
    glDeleteProgram(program_);
    program_ = 0;
  }
  auto vs = compile(name, GL_VERTEX_SHADER, vertex_text);
  if (!vs) return vs.error();
  auto fs = compile(name, GL_FRAGMENT_SHADER, fragment_text);
  if (!fs) {
    glDeleteShader(*vs);
    return fs.error();
  }
  program_ = glCreateProgram();
  glAttachShader(program_, *vs);
  glAttachShader(program_, *fs);
#ifndef __EMSCRIPTEN__
  // The hint counts only for links made after it, so it has to come before glLinkProgram.
  if (!sources.empty()) glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
  glLinkProgram(program_);
  // GL keeps attached shaders until the program goes, so deleting them here only gives up our hold
  // on them, whether or not the link worked.
  glDeleteShader(*vs);
  glDeleteShader(*fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    return Error{"shader '" + name + "' (link): " + trimmed(log)};
  }
  if (!sources.empty()) cache->store(program_, sources);
  return {};
}

}  // namespace kl
