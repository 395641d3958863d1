/*
 * Binds three test components' fields to the names that scene data uses, and gives them their
 * behaviour. Recorder adds its callbacks to one process-wide journal, so the order across several
 * objects can be read from one list. Probe turns key edges into presses, pauses and quit requests
 * on each update, and can start a routine that loads another scene. Registration has to come
 * before loading a scene that names these types.
 */
#include "support/FixtureComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"

namespace kl::test {

std::vector<std::string>& Recorder::journal() {
  // Built on the first call and kept until the process ends, so entries carry over from one engine
  // to the next unless a test clears them.
  static std::vector<std::string> j;
  return j;
}

void Recorder::reflect(TypeBuilder<Recorder>& t) {
  t.field("label", &Recorder::label);
  t.field("log_updates", &Recorder::log_updates);
  t.field("log_physics", &Recorder::log_physics);
  t.field("enable_on_start", &Recorder::enable_on_start);
  t.field("enable_target_in_update", &Recorder::enable_target_in_update);
}

void Recorder::on_start() {
  // Noted before the target is enabled, so "start" precedes whatever the target's own callbacks
  // write.
  note("start");
  if (enable_on_start && !enable_target_in_update)
    for (auto& c : enable_on_start->components()) c->set_enabled(true);
}

void Recorder::on_update() {
  if (log_updates) note("update");
  if (enable_on_start && enable_target_in_update) {
    for (auto& c : enable_on_start->components()) c->set_enabled(true);
    // Clearing the flag makes this happen on one update instead of every update.
    enable_target_in_update = false;
  }
}

void AllFields::reflect(TypeBuilder<AllFields>& t) {
  t.field("flag", &AllFields::flag)
      .field("count", &AllFields::count)
      .field("amount", &AllFields::amount)
      .field("text", &AllFields::text)
      .field("v2", &AllFields::v2)
      .field("v3", &AllFields::v3)
      .field("other", &AllFields::other)
      .field("place", &AllFields::place)
      .field("recorder", &AllFields::recorder)
      .field("numbers", &AllFields::numbers)
      .field("objects", &AllFields::objects);
  t.operation("Poke", &AllFields::Poke);
  t.operation("PokeWith", &AllFields::PokeWith);
}

void Probe::reflect(TypeBuilder<Probe>& t) {
  t.field("label", &Probe::label)
      .field("presses", &Probe::presses)
      .field("speed", &Probe::speed)
      .field("load_after", &Probe::load_after)
      .field("next_scene", &Probe::next_scene);
}

void Probe::on_start() {
  if (load_after > 0.0f) start_routine(load_later());
}

Routine Probe::load_later() {
  co_await wait_seconds(load_after);
  // The label and scene name are read after the wait, so changes made meanwhile count.
  engine().log().info(label + " loads " + next_scene);
  engine().scenes().load(next_scene);
}

void Probe::on_update() {
  Input& in = engine().input();
  if (in.key_down(Key::Space)) {
    ++presses;
    engine().prefs().set_int("Presses", presses);
    engine().log().info(label + " pressed " + std::to_string(presses));
  }
  // Any nonzero scale becomes 0, and 0 becomes 1: a scale of 0.5 is not restored after two
  // presses.
  if (in.key_up(Key::Escape)) engine().set_time_scale(engine().time().time_scale == 0.0f ? 1.0f : 0.0f);
  if (in.key_down(Key::Q)) engine().request_quit();
  Vec3 p = transform().local_position();
  p.x += speed * engine().time().delta_time;
  transform().set_local_position(p);
}

void register_fixture_components(ComponentRegistry& registry) {
  registry.add<Recorder>();
  registry.add<AllFields>();
  registry.add<Probe>();
}

}  // namespace kl::test
