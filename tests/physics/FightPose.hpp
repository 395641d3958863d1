#pragma once
// Poses the limbs of the fight fixture (tests/fixtures/physics/fight.json) as a punching and kicking
// animation would: each limb strikes once a second, in turn. Used by the fight tests and the benchmark.
#include <cmath>
#include <string>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl::test {

class FightPose {
 public:
  static constexpr const char* kFighters[2] = {"Player", "Enemy"};

  explicit FightPose(Scene& scene) {
    for (int f = 0; f < 2; ++f) {
      std::string spine = std::string(kFighters[f]) + "/Model/Hips/Spine/";
      std::string hips = std::string(kFighters[f]) + "/Model/Hips/";
      elbow_[f][0] = &scene.find_path(spine + "L_Shoulder/L_Elbow")->transform();
      elbow_[f][1] = &scene.find_path(spine + "R_Shoulder/R_Elbow")->transform();
      hip_[f][0] = &scene.find_path(hips + "L_Hip")->transform();
      hip_[f][1] = &scene.find_path(hips + "R_Hip")->transform();
      knee_[f][0] = &scene.find_path(hips + "L_Hip/L_Knee")->transform();
      knee_[f][1] = &scene.find_path(hips + "R_Hip/R_Knee")->transform();
    }
  }

  // How far out limb `limb` (0 left hand, 1 right hand, 2 left foot, 3 right foot) of fighter `f` is at
  // time t: 0 in guard, 1 fully out (a hand then reaches 1.1 units past its guard).
  static float extension(int f, int limb, float t) {
    const float tau = 6.2831853f;
    float s = std::sin(tau * t - static_cast<float>(limb) * tau / 4.0f - static_cast<float>(f) * tau / 8.0f);
    return s > 0.0f ? s : 0.0f;
  }

  void apply(float t) {
    for (int f = 0; f < 2; ++f) {
      if (only_limb_ >= 0 && f != 0) continue;
      for (int side = 0; side < 2; ++side) {
        if (only_limb_ < 0 || only_limb_ == side)
          elbow_[f][side]->set_local_position(Vec3(0, 0, 0.25f + 1.1f * extension(f, side, t)));
        if (only_limb_ < 0 || only_limb_ == side + 2) {
          float k = extension(f, side + 2, t);
          hip_[f][side]->set_local_rotation(glm::angleAxis(-1.4f * k, Vec3(1, 0, 0)));
          knee_[f][side]->set_local_position(Vec3(0, -0.45f, 0.5f * k));
        }
      }
    }
  }
  // Moves only one limb of the player (the others stay in guard).
  void only(int limb) { only_limb_ = limb; }

 private:
  Transform* elbow_[2][2] = {};
  Transform* hip_[2][2] = {};
  Transform* knee_[2][2] = {};
  int only_limb_ = -1;
};

}  // namespace kl::test
