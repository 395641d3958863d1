#pragma once
// The start-up scene's picture: it covers the screen for half a second, then the menu loads.
#include "platform/core.hpp"
#include "platform/render.hpp"

namespace kl {

class Splash : public Component {
 public:
  static constexpr const char* kTypeName = "Splash";
  static void reflect(TypeBuilder<Splash>& t);

  AssetRef<Texture> splash_Tex;

  // The routine "Splash": waits 0.5 s of game time, then loads "Main" (a member cannot take its
  // class's name, hence the underscore).
  Routine Splash_();

  void on_start() override;
  void on_gui() override;
};

}  // namespace kl
