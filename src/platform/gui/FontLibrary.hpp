#pragma once
// The GUI's two faces, read from the system's font files when first needed: display = Bebas Neue,
// body = Roboto, each falling back to DejaVu Sans. A glyph that a face lacks comes from the next font
// of its chain.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Font.hpp"
#include "platform/gui/SkinStyle.hpp"

namespace kl {

class FileSystem;
class DebugLog;

class FontLibrary {
 public:
  // `files` may be null: no fonts, text is measured as nothing and not drawn.
  FontLibrary(FileSystem* files, DebugLog* log) : files_(files), log_(log) {}
  // The fonts to try for a face, best first; empty when no font file could be read.
  const std::vector<const Font*>& chain(FontFace face);
  // Whether the font files have been looked for (the first chain() does it).
  bool loaded() const { return loaded_; }
  // Where the faces are looked for, in order.
  static const std::vector<std::string>& display_paths();
  static const std::vector<std::string>& body_paths();
  static const std::string& fallback_path();

 private:
  const Font* open(const std::string& path);
  FileSystem* files_;
  DebugLog* log_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<Font>> fonts_;
  std::array<std::vector<const Font*>, 2> chains_;
};

}  // namespace kl
