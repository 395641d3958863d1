#include "menus/PrivacyPolicy.hpp"

#include "foundations/StoredKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/system.hpp"

namespace kl {

void PrivacyPolicy::reflect(TypeBuilder<PrivacyPolicy>& t) {
  t.field("privacyPolicyDialogue", &PrivacyPolicy::privacyPolicyDialogue);
  t.operation("AgreeBtnClicked", &PrivacyPolicy::AgreeBtnClicked);
  t.operation("ShowPrivacyClicked", &PrivacyPolicy::ShowPrivacyClicked);
}

void PrivacyPolicy::on_start() {
  if (!privacyPolicyDialogue) return;
  privacyPolicyDialogue->set_active(engine().prefs().get_int(keys::PolicyCheckDB, 0) != 1);
}

void PrivacyPolicy::AgreeBtnClicked() {
  if (privacyPolicyDialogue) privacyPolicyDialogue->set_active(false);
  engine().prefs().set_int(keys::PolicyCheckDB, 1);
}

// A browser that cannot open changes nothing in the game.
void PrivacyPolicy::ShowPrivacyClicked() { (void)open_url(engine(), address()); }

}  // namespace kl
