#pragma once
// What the game tells the page it runs in, and asks of it: the asset packs that have arrived, the
// first drawn frame, the end of play. The page's side lives in web/boot.js and web/pre.js.
#include "platform/EngineInternal.hpp"

#include <string>

namespace kl {

namespace web_page {

// Whether every pack that `scene_file` needs has arrived.
bool scene_ready(const std::string& scene_file);
// Whether the file at `path` (in the page's file system) comes with a pack still to arrive.
bool file_coming(const std::string& path);
// The size of the picture at `path` whose pack is still to arrive (from the page's index), or
// false when the index does not know it.
bool coming_picture_size(const std::string& path, int& width, int& height);
// The first frame is on screen: the page hides its loading bar and fetches the other packs.
void first_frame_drawn();
// The game has quit: a page cannot close its tab, so it offers "Play again".
void show_play_again();
// A fault that stops the game, shown on the page as well as in the console.
void show_fault(const std::string& text);
// Seconds since the page began to load (the browser's clock).
double clock();

}  // namespace web_page

}  // namespace kl
