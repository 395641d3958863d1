// The browser build's entry: the page passes its address's query words as arguments.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "app/web/WebGame.hpp"

namespace {

kl::WebGame* game = nullptr;

void frame(void*) { game->frame(); }

}  // namespace

// The page calls this when it is being left (pagehide): the store must reach IndexedDB now.
extern "C" EMSCRIPTEN_KEEPALIVE void kl_page_leaving() {
  if (game) game->leave();
}

// The page calls this on a history step back (the phone's back gesture or button).
extern "C" EMSCRIPTEN_KEEPALIVE void kl_page_back() {
  if (game) game->back();
}

// A stored int by key, for the page's console and the browser test.
extern "C" EMSCRIPTEN_KEEPALIVE int kl_stored_int(const char* key) { return game ? game->stored_int(key) : 0; }

// Median milliseconds of the engine's step (0) and of drawing a frame (1), for measurements.
extern "C" EMSCRIPTEN_KEEPALIVE double kl_frame_ms(int which) {
  if (!game) return 0.0;
  return which == 0 ? game->median_step_ms() : game->median_draw_ms();
}

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  game = new kl::WebGame(kl::WebOptions::parse(words));  // lives as long as the page
  if (!game->start()) return 1;
  emscripten_set_main_loop_arg(&frame, nullptr, 0, false);
  return 0;
}
