/*
 * Forwards the game's questions and notices to optional hooks on the page's Module object. With no
 * hook defined, a scene counts as ready, no file is coming, no picture size is known and notices
 * do nothing, so the game does not wait on a page that lacks them.
 */
#include "platform/backend/web/WebPage.hpp"

#include <emscripten/emscripten.h>

namespace kl {

namespace {

// clang-format off
EM_JS(int, kl_page_scene_ready, (const char* file), {
  return Module.klSceneReady ? (Module.klSceneReady(UTF8ToString(file)) ? 1 : 0) : 1;
});
EM_JS(int, kl_page_file_coming, (const char* path), {
  return Module.klFileComing && Module.klFileComing(UTF8ToString(path)) ? 1 : 0;
});
// width * 65536 + height, or 0 (pictures are at most 16384 texels a side).
EM_JS(int, kl_page_picture_size, (const char* path), {
  const size = Module.klPictureSize ? Module.klPictureSize(UTF8ToString(path)) : null;
  return size ? size[0] * 65536 + size[1] : 0;
});
EM_JS(void, kl_page_first_frame, (), {
  if (Module.klFirstFrame) Module.klFirstFrame();
});
EM_JS(void, kl_page_play_again, (), {
  if (Module.klPlayAgain) Module.klPlayAgain();
});
EM_JS(void, kl_page_fault, (const char* text), {
  if (Module.klFault) Module.klFault(UTF8ToString(text));
});
// clang-format on

}  // namespace

namespace web_page {

bool scene_ready(const std::string& scene_file) { return kl_page_scene_ready(scene_file.c_str()) != 0; }
bool file_coming(const std::string& path) { return kl_page_file_coming(path.c_str()) != 0; }
bool coming_picture_size(const std::string& path, int& width, int& height) {
  // A 640 by 480 picture arrives as 640 * 65536 + 480 = 41943520, which splits back into 640 and
  // 480. An unknown picture arrives as 0, so both outputs become 0 and the result is false.
  const int packed = kl_page_picture_size(path.c_str());
  width = packed / 65536;
  height = packed % 65536;
  return width > 0 && height > 0;
}
void first_frame_drawn() { kl_page_first_frame(); }
void show_play_again() { kl_page_play_again(); }
void show_fault(const std::string& text) { kl_page_fault(text.c_str()); }
// Emscripten's clock counts milliseconds.
double clock() { return emscripten_get_now() / 1000.0; }

}  // namespace web_page

}  // namespace kl
