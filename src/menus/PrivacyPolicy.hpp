#pragma once
// The consent dialog of the menu scene: shown until the player agrees, never again after that.
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/TypeBuilder.hpp"

// The web site that serves the privacy-policy page; a build setting (-DKICKLINE_PRIVACY_HOST=...).
#ifndef KICKLINE_PRIVACY_HOST
#define KICKLINE_PRIVACY_HOST "kickline.example.org"
#endif

namespace kl {

class PrivacyPolicy : public Component {
 public:
  static constexpr const char* kTypeName = "PrivacyPolicy";
  static void reflect(TypeBuilder<PrivacyPolicy>& t);

  // The dialog panel with its text and its two buttons.
  Ref<SceneObject> privacyPolicyDialogue;

  // The page the privacy button opens in the system browser.
  static std::string address() { return std::string("http://") + KICKLINE_PRIVACY_HOST + "/PrivacyPolicy.html"; }

  // Hides the dialog and records the agreement (the store is not flushed here).
  void AgreeBtnClicked();
  // Opens the privacy-policy page; the dialog stays.
  void ShowPrivacyClicked();

  void on_start() override;
};

}  // namespace kl
