#pragma once
// The practice scene's how-to-play overlay: a fixed picture, a Skip button back to "Main", and the
// hint of the current tutorial step (the practice fighter advances `index`).
#include <vector>

#include "foundations/TutorialProgress.hpp"
#include "platform/core.hpp"
#include "platform/gui.hpp"
#include "platform/render.hpp"

namespace kl {

class Animator;

class GUIDE : public TutorialProgress {
 public:
  static constexpr const char* kTypeName = "GUIDE";
  static void reflect(TypeBuilder<GUIDE>& t);

  std::vector<AssetRef<Texture>> Hint_Tex;
  AssetRef<Texture> HowToPlay;
  AssetRef<SkinStyle> gui_;
  AssetRef<SkinStyle> gui_Skip;
  AssetRef<Texture> B_Skip;
  AssetRef<Texture> combo_Tex;
  Ref<Animator> Anim;
  int Swidth = 1280;
  int Sheight = 800;

  void AutoResize(int screenWidth, int screenHeight);

  void on_update() override;
  void on_gui() override;
};

}  // namespace kl
