/*
 * Turns the game time into one cell of a sprite sheet and writes that cell to the renderer on each
 * update. window_at works from its arguments alone, so the cell follows the clock and no frame
 * counter is kept.
 */
#include "showcase/SpriteTexture1.hpp"

#include <cmath>

#include "platform/core.hpp"
#include "platform/render.hpp"

namespace kl {

void SpriteTexture1::reflect(TypeBuilder<SpriteTexture1>& t) {
  t.field("uvAnimationTileX", &SpriteTexture1::uvAnimationTileX)
      .field("uvAnimationTileY", &SpriteTexture1::uvAnimationTileY)
      .field("framesPerSecond", &SpriteTexture1::framesPerSecond);
}

bool SpriteTexture1::window_at(double time, int tilesX, int tilesY, float framesPerSecond, Window& out) {
  if (tilesX < 1 || tilesY < 1) return false;  // no cells: the division below would be by zero
  const Vec2 cell(1.0f / static_cast<float>(tilesX), 1.0f / static_cast<float>(tilesY));
  const long long cells = static_cast<long long>(tilesX) * tilesY;
  // With 27 cells at 10 frames per second, time 2.75 gives floor(27.5) = 27, which wraps to cell
  // 0.
  const long long index = static_cast<long long>(std::floor(time * framesPerSecond)) % cells;
  const long long column = index % tilesX;
  const long long row = index / tilesX;
  // Rows count downward but v runs upward: with 4 x 2 tiles, index 5 is column 1, row 1, so the
  // offset is (0.25, 0).
  out.offset = Vec2(static_cast<float>(column) * cell.x, 1.0f - cell.y - static_cast<float>(row) * cell.y);
  out.scale = cell;
  return true;
}

void SpriteTexture1::on_update() {
  Window w;
  if (!window_at(engine().time().time, uvAnimationTileX, uvAnimationTileY, framesPerSecond, w)) {
    if (!warned_)
      engine().log().warning("SpriteTexture1 on '" + object().path() + "': the sheet has " +
                             std::to_string(uvAnimationTileX) + " x " + std::to_string(uvAnimationTileY) +
                             " cells; the material stays as it is");
    // Stays set, so a bad sheet logs one line, not one per frame.
    warned_ = true;
    return;
  }
  if (MeshRenderer* r = object().get_component<MeshRenderer>()) {
    r->texture_offset = w.offset;
    r->texture_scale = w.scale;
  }
}

}  // namespace kl
