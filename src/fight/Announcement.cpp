/*
 * Starts the fight in a single on_start() call, which ends by disabling the component itself. A
 * missing camera, follow, fighter, controller or control object is skipped and the rest still
 * starts. The controls are a whole scene object, so they are activated, not enabled as a component
 * is.
 */
#include "fight/Announcement.hpp"

#include "fight/SmoothFollow.hpp"
#include "platform/audio.hpp"
#include "platform/core.hpp"
#include "platform/render.hpp"

namespace kl {

namespace {
constexpr float kOrthographicSize = 9.86f;
const Vec3 kFightPlace(0.0f, 1.0f, -51.0f);
}  // namespace

void Announcement::reflect(TypeBuilder<Announcement>& t) {
  t.field("bot1", &Announcement::bot1).field("bot2", &Announcement::bot2).field("UI", &Announcement::UI).field("control", &Announcement::control);
}

void Announcement::on_start() {
  if (AudioSource* audio = object().get_component<AudioSource>(); audio && audio->is_playing()) audio->stop();
  if (SmoothFollow* follow = object().get_component<SmoothFollow>()) follow->set_enabled(true);
  if (Camera* camera = object().get_component<Camera>()) camera->orthographic_size = kOrthographicSize;
  transform().set_position(kFightPlace);
  if (bot1) bot1->set_enabled(true);
  if (bot2) bot2->set_enabled(true);
  if (UI) UI->set_enabled(true);
  if (SceneObject* c = control.get()) c->set_active(true);
  set_enabled(false);
}

}  // namespace kl
