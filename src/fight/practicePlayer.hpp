#pragma once
// The practice scene's fighter: the player's eight on-screen buttons and move codes, pinned to its
// spot, no opponent, no damage, no sounds. Each move that the current hint asks for advances the
// help overlay's `index`. Its costume wears the colour chosen in the main menu.
#include <vector>

#include "fight/FighterContract.hpp"
#include "fight/PowerBar.hpp"
#include "foundations/TutorialProgress.hpp"
#include "platform/anim.hpp"
#include "platform/core.hpp"
#include "platform/input.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"

namespace kl {

class practicePlayer : public Component {
 public:
  static constexpr const char* kTypeName = "practicePlayer";
  static void reflect(TypeBuilder<practicePlayer>& t);

  // Fields in declaration order.
  Ref<TouchJoystick> moveJoystick;
  Ref<TouchJoystick> rotateJoystick;
  float forwardSpeed = 4.0f;
  float backwardSpeed = 1.0f;
  float DownSpeed = 4.0f;
  float inAirMultiplier = 0.25f;
  Transform* thisTransform = nullptr;
  CapsuleMover* character = nullptr;
  Vec3 velocity{0.0f};
  Ref<SceneObject> Bot;
  Animator* Anim = nullptr;
  float time = 0.0f;
  float hTime = 0.0f;
  Ref<TouchButton> Up, Down, Left, Right, punch, kick, combo, Block;
  float max_distance = 0.0f;
  Ref<PowerBar> powerBar;
  bool Die = false;
  std::vector<AssetRef<Texture>> Color_;
  Ref<SceneObject> Bot_Color;
  Ref<TutorialProgress> guide;  // the how-to-play overlay

  // Switches the joysticks and this component off.
  void OnEndGame();

  // Dresses `costume` (the object or its children with a renderer) in `colours[index]`; an index
  // outside the list leaves it as it is and says so in the log. Returns whether it changed.
  static bool dress(Engine& engine, SceneObject& costume, const std::vector<AssetRef<Texture>>& colours, int index);

  void on_start() override;
  void on_update() override;

 private:
  bool pressed(const Ref<TouchButton>& button) const;
  void practice_dispatch(Vec3& movement);
  // Sets the code and advances the hint when it is the one at `step`.
  void row(int code, int step);
  // Sets the code only when it differs; the hint advances only on a change.
  void row_if_differs(int code, int step);
  void advance(int step);
  void next_hint(TutorialProgress& g);
  bool in_state(const char* full_name) const;
  bool in_tag(const char* tag) const;
};

}  // namespace kl
