#pragma once
// Linked shader programs kept on disk between launches, as the driver hands them out
// (glGetProgramBinary). A launch that finds its programs there skips the GLSL compiler, whose
// first use in a process is a good part of a first frame on Mesa. One file a program, named
// by a hash of the driver's name and version and of the program's sources; a file the driver
// no longer takes (a new driver, a damaged file) is built from source and written anew.
// Not in the browser: WebGL has no program binaries.
#include "platform/EngineInternal.hpp"
#include <cstdint>
#include <string>

#include "platform/backend/gl/GlHeaders.hpp"

namespace kl {

class GlProgramCache {
 public:
  // `dir` empty: no cache. Reads the driver's name from the current context.
  explicit GlProgramCache(std::string dir);

  bool enabled() const { return enabled_; }
  // Fills `program` (made with glCreateProgram) from the program's file; false when there is
  // none or the driver refuses it (the program is then left unlinked for a build from source).
  bool load(GLuint program, const std::string& sources) const;
  // Writes the linked `program` for the next launch; a cache that cannot be written is said once.
  void store(GLuint program, const std::string& sources);
  // The file a program's sources go to (tests damage it).
  std::string path_for(const std::string& sources) const;

 private:
  std::uint64_t key_for(const std::string& sources) const;

  std::string dir_;
  std::string driver_;  // vendor, renderer and version, part of every key
  bool enabled_ = false;
  [[maybe_unused]] bool warned_ = false;  // (the browser build never writes)
};

}  // namespace kl
