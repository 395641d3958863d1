/*
 * The number stored under `PolicyCheckDB` decides at start whether the dialog shows; agreeing
 * hides the panel and stores 1, which the next start reads.
 */
#include "menus/PrivacyPolicy.hpp"

#include "foundations/StoredKeys.hpp"
#include "platform/core.hpp"
#include "platform/system.hpp"

// The game's build defines the host (CMakeLists.txt holds its default).
#ifndef KICKLINE_PRIVACY_HOST
#error "KICKLINE_PRIVACY_HOST: the host of the privacy-policy page, a setting of the game's build"
#endif

namespace kl {

std::string PrivacyPolicy::address() { return std::string("http://") + KICKLINE_PRIVACY_HOST + "/PrivacyPolicy.html"; }

void PrivacyPolicy::reflect(TypeBuilder<PrivacyPolicy>& t) {
  t.field("privacyPolicyDialogue", &PrivacyPolicy::privacyPolicyDialogue);
  t.operation("AgreeBtnClicked", &PrivacyPolicy::AgreeBtnClicked);
  t.operation("ShowPrivacyClicked", &PrivacyPolicy::ShowPrivacyClicked);
}

void PrivacyPolicy::on_start() {
  if (!privacyPolicyDialogue) return;
  // A key that was never written reads as 0, so a first run shows the dialog. The panel is set
  // either way, whatever state the scene left it in.
  privacyPolicyDialogue->set_active(engine().prefs().get_int(keys::PolicyCheckDB, 0) != 1);
}

void PrivacyPolicy::AgreeBtnClicked() {
  if (privacyPolicyDialogue) privacyPolicyDialogue->set_active(false);
  // Stored even when no panel is linked.
  engine().prefs().set_int(keys::PolicyCheckDB, 1);
}

// A browser that cannot open changes nothing in the game.
void PrivacyPolicy::ShowPrivacyClicked() { (void)open_url(engine(), address()); }

}  // namespace kl
