#pragma once
// Steps its renderer's texture window through the cells of a sprite sheet, row 0 at the top, at a
// fixed rate in game time.
#include "platform/core.hpp"

namespace kl {

class SpriteTexture1 : public Component {
 public:
  static constexpr const char* kTypeName = "SpriteTexture1";
  static void reflect(TypeBuilder<SpriteTexture1>& t);

  int uvAnimationTileX = 27;  // columns
  int uvAnimationTileY = 1;   // rows
  float framesPerSecond = 10.0f;

  struct Window {
    Vec2 offset{0.0f};  // from the sheet's bottom-left, v upward
    Vec2 scale{1.0f};
  };
  // The texture window at a game time; false when the sheet has no cells (a tile count below 1).
  static bool window_at(double time, int tilesX, int tilesY, float framesPerSecond, Window& out);

  void on_update() override;

 private:
  bool warned_ = false;
};

}  // namespace kl
