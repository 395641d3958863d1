/*
 * Finds the system's font files and arranges them into one fallback chain per face. The first
 * chain() call opens everything for both faces and logs what is missing; later calls just return
 * the stored lists. Opened fonts are owned by fonts_, and the chains only point at them.
 */
#include "platform/gui/FontLibrary.hpp"

#include "platform/core/DebugLog.hpp"
#include "platform/core/FileSystem.hpp"

namespace kl {

const std::vector<std::string>& FontLibrary::display_paths() {
  static const std::vector<std::string> paths = {"/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
                                                 "/usr/share/fonts/truetype/bebas-neue/BebasNeue-Regular.ttf"};
  return paths;
}

const std::vector<std::string>& FontLibrary::body_paths() {
  static const std::vector<std::string> paths = {
      "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
      "/usr/share/fonts/truetype/roboto/hinted/Roboto-Regular.ttf"};
  return paths;
}

const std::string& FontLibrary::fallback_path() {
  static const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  return path;
}

const Font* FontLibrary::open(const std::string& path) {
  if (!files_ || !files_->exists(path)) return nullptr;
  auto bytes = files_->read_file(path);
  if (!bytes) return nullptr;
  // The path serves as the font's label, so a parse error names the file.
  auto font = Font::from_bytes(std::move(*bytes), path);
  if (!font) {
    if (log_) log_->warning("GUI: " + font.message());
    return nullptr;
  }
  fonts_.push_back(std::move(*font));
  // fonts_ holds pointers, so a font's address stays the same when the vector grows.
  return fonts_.back().get();
}

const std::vector<const Font*>& FontLibrary::chain(FontFace face) {
  if (!loaded_) {
    // Set before the search, so a failed one is not repeated with each text drawn.
    loaded_ = true;
    const Font* display = nullptr;
    for (auto& p : display_paths())
      if ((display = open(p))) break;
    const Font* body = nullptr;
    for (auto& p : body_paths())
      if ((body = open(p))) break;
    const Font* fallback = open(fallback_path());
    // Leaves out fonts that did not open, so chains hold no nulls. Without the display font, the
    // display chain is just body, then fallback.
    auto add = [](std::vector<const Font*>& c, const Font* f) {
      if (f) c.push_back(f);
    };
    auto& d = chains_[static_cast<std::size_t>(FontFace::display)];
    add(d, display);
    add(d, body);
    add(d, fallback);
    auto& b = chains_[static_cast<std::size_t>(FontFace::body)];
    add(b, body);
    add(b, fallback);
    // Without a file system nothing was searched for, so there is nothing to warn about.
    if (log_ && files_ && (!display || !body))
      log_->warning(std::string("GUI: ") + (!display ? "the display face (fonts-bebas-neue)" : "the body face (fonts-roboto)") +
                    " is not installed; text falls back to " + (fallback ? "DejaVu Sans" : "nothing"));
  }
  return chains_[static_cast<std::size_t>(face)];
}

}  // namespace kl
