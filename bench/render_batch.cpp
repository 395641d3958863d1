// Packing a GUI's 500 quads into texture batches (the CPU side of drawing the GUI, every frame).
#include <benchmark/benchmark.h>

#include "platform/render/QuadBatcher.hpp"
#include "platform/render/Texture.hpp"
#include "platform/wiring.hpp"

namespace kl {
namespace {

// Labels, button plates and plain boxes over a whole 1280 x 800 screen, interleaved as a screen
// of buttons with text draws them; some of them clipped by a scroll view.
DrawList2D gui_list(const Texture* glyphs, const Texture* plates) {
  DrawList2D list;
  for (int i = 0; i < 500; ++i) {
    float x = float(i % 25) * 51.2f, y = float(i / 25) * 40.0f;
    Quad2D q;
    q.corners[0] = Vec2(x, y);
    q.corners[1] = Vec2(x + 48, y);
    q.corners[2] = Vec2(x + 48, y + 36);
    q.corners[3] = Vec2(x, y + 36);
    int kind = i % 3;
    q.texture = kind == 0 ? glyphs : kind == 1 ? plates : nullptr;
    if (i > 300) q.clip = Vec4(0, 480, 1280, 200);
    list.add(q);
  }
  return list;
}

void BM_BatchGui500(benchmark::State& state) {
  auto glyphs = Texture::from_pixels(1, 1, {255, 255, 255, 255});
  auto plates = Texture::from_pixels(1, 1, {255, 255, 255, 255});
  DrawList2D list = gui_list(glyphs.get(), plates.get());
  QuadBatcher batcher;
  for (auto _ : state) {
    batcher.clear();
    batcher.add(list);
    batcher.finish();
    benchmark::DoNotOptimize(batcher.indices().data());
  }
  state.counters["batches"] = static_cast<double>(batcher.batches().size());
}
BENCHMARK(BM_BatchGui500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kl

BENCHMARK_MAIN();
