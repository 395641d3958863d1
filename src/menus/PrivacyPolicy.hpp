#pragma once
// The consent dialog of the menu scene: shown until the player agrees, never again after that.
#include <string>

#include "platform/core.hpp"

namespace kl {

class PrivacyPolicy : public Component {
 public:
  static constexpr const char* kTypeName = "PrivacyPolicy";
  static void reflect(TypeBuilder<PrivacyPolicy>& t);

  // The dialog panel with its text and its two buttons.
  Ref<SceneObject> privacyPolicyDialogue;

  // The page the privacy button opens in the system browser; its host is a build setting of the
  // game (cmake -DKICKLINE_PRIVACY_HOST=...).
  static std::string address();

  // Hides the dialog and records the agreement (the store is not flushed here).
  void AgreeBtnClicked();
  // Opens the privacy-policy page; the dialog stays.
  void ShowPrivacyClicked();

  void on_start() override;
};

}  // namespace kl
