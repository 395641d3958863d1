#pragma once
// Four picture buttons in the lower right, laid out like a game pad: submission, punch, kick and
// clinch. The submission and the clinch switch this object's collisions with six scene objects off,
// for the rest of the scene, so that the two bodies may overlap.
#include "platform/core.hpp"
#include "platform/render.hpp"

namespace kl {

class MyButtons : public Component {
 public:
  static constexpr const char* kTypeName = "MyButtons";
  static void reflect(TypeBuilder<MyButtons>& t);

  Ref<SceneObject> CameraRotate;
  Ref<SceneObject> animationObject;
  Ref<SceneObject> animationObject2;
  bool col = false;  // collisions off: set by buttons 1 and 4, never cleared
  AssetRef<Texture> Button1, Button2, Button3, Button4;
  Ref<SceneObject> object1, object2, object3, object4, object5, object6;

  void on_update() override;
  void on_gui() override;

  // Its delay is not used: the move starts at once.
  Routine PlayActionMMA1(float inputTime, std::string animationName);
  Routine PlayActionGetHit(float inputTime, std::string animationName);
};

}  // namespace kl
