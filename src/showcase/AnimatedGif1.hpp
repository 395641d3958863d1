#pragma once
// Steps its renderer's main texture through a picture sequence at a fixed rate, in game time.
#include <vector>

#include "platform/core.hpp"
#include "platform/render.hpp"

namespace kl {

class AnimatedGif1 : public Component {
 public:
  static constexpr const char* kTypeName = "AnimatedGif1";
  static void reflect(TypeBuilder<AnimatedGif1>& t);

  std::vector<AssetRef<Texture>> frames;  // the pictures, in order
  int framesPerSecond = 10;

  void on_update() override;
  // The picture shown at a game time, -1 when the sequence cannot play (no pictures, a negative rate).
  static int index_at(double time, int framesPerSecond, std::size_t count);

 private:
  bool warned_ = false;
};

}  // namespace kl
