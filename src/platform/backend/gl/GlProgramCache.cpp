#include "platform/backend/gl/GlProgramCache.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace kl {

#ifndef __EMSCRIPTEN__

namespace {

constexpr char kMagic[8] = {'K', 'L', 'P', 'R', 'O', 'G', '1', '\n'};
constexpr std::uintmax_t kLargestFile = 16u << 20;

// What precedes the driver's bytes in a file.
struct FileHeader {
  char magic[8];
  std::uint64_t key;       // the file's name, again: a file copied under another name is no match
  std::uint64_t checksum;  // of the driver's bytes: a damaged file never reaches the driver
  std::uint32_t format;
  std::uint32_t length;
};

std::uint64_t fnv1a(const char* data, std::size_t size, std::uint64_t h = 14695981039346656037ull) {
  for (std::size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ull;
  }
  return h;
}

std::string gl_string(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

std::string hex(std::uint64_t v) {
  char out[17];
  std::snprintf(out, sizeof(out), "%016llx", static_cast<unsigned long long>(v));
  return out;
}

}  // namespace

GlProgramCache::GlProgramCache(std::string dir) : dir_(std::move(dir)) {
  if (dir_.empty()) return;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) return;
  driver_ = gl_string(GL_VENDOR) + '\n' + gl_string(GL_RENDERER) + '\n' + gl_string(GL_VERSION) + '\n' +
            gl_string(GL_SHADING_LANGUAGE_VERSION) + '\n';
  enabled_ = true;
}

std::uint64_t GlProgramCache::key_for(const std::string& sources) const {
  return fnv1a(sources.data(), sources.size(), fnv1a(driver_.data(), driver_.size()));
}

std::string GlProgramCache::path_for(const std::string& sources) const { return dir_ + "/" + hex(key_for(sources)) + ".bin"; }

bool GlProgramCache::load(GLuint program, const std::string& sources) const {
  if (!enabled_) return false;
  const std::string path = path_for(sources);
  // A program is tens of kilobytes: anything else under its name is not one of ours.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kLargestFile || ec) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FileHeader h{};
  if (bytes.size() < sizeof(h)) return false;
  std::memcpy(&h, bytes.data(), sizeof(h));
  const char* body = bytes.data() + sizeof(h);
  const std::size_t body_size = bytes.size() - sizeof(h);
  if (std::memcmp(h.magic, kMagic, sizeof(kMagic)) != 0 || h.key != key_for(sources) || h.length != body_size ||
      h.checksum != fnv1a(body, body_size))
    return false;
  glProgramBinary(program, h.format, body, static_cast<GLsizei>(h.length));
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  // A refused binary leaves an error behind (a format this driver does not know): not ours to report.
  while (glGetError() != GL_NO_ERROR) {
  }
  return ok == GL_TRUE;
}

void GlProgramCache::store(GLuint program, const std::string& sources) {
  if (!enabled_) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::vector<char> body(static_cast<std::size_t>(length));
  GLsizei written = 0;
  GLenum format = 0;
  glGetProgramBinary(program, length, &written, &format, body.data());
  if (written <= 0) return;
  body.resize(static_cast<std::size_t>(written));

  const std::string path = path_for(sources);
  FileHeader h{};
  std::memcpy(h.magic, kMagic, sizeof(kMagic));
  h.key = key_for(sources);
  h.checksum = fnv1a(body.data(), body.size());
  h.format = format;
  h.length = static_cast<std::uint32_t>(body.size());
  // Written beside its place and renamed into it: a launch never reads half a file.
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const std::string partial = path + "." + std::to_string(getpid()) + ".part";
  bool ok = !ec;
  if (ok) {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof(h));
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    out.close();
    ok = static_cast<bool>(out);
    if (ok) std::filesystem::rename(partial, path, ec);
    ok = ok && !ec;
    if (!ok) std::filesystem::remove(partial, ec);
  }
  if (!ok && !warned_) {
    warned_ = true;
    std::fprintf(stderr, "kickline: program cache %s: cannot write %s; shaders are built from source at each launch\n",
                 dir_.c_str(), path.c_str());
  }
}

#else  // a page has no program binaries: nothing is kept

GlProgramCache::GlProgramCache(std::string dir) : dir_(std::move(dir)) {}
std::uint64_t GlProgramCache::key_for(const std::string&) const { return 0; }
std::string GlProgramCache::path_for(const std::string&) const { return {}; }
bool GlProgramCache::load(GLuint, const std::string&) const { return false; }
void GlProgramCache::store(GLuint, const std::string&) {}

#endif

}  // namespace kl
