#pragma once
// Test components and a scene harness for the physics tests: a real headless engine, scenes as JSON.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/TypeBuilder.hpp"
#include "platform/physics.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {

// Writes down every trigger and collision start its object hears of.
class ContactLog : public Component {
 public:
  static constexpr const char* kTypeName = "ContactLog";
  struct Heard {
    bool collision;
    std::string other;  // the other collider's object
    std::string other_path;  // and its path from the scene root
    std::string own;    // our collider's object
    std::int64_t frame;
  };
  std::vector<Heard> heard;

  void on_trigger_enter(const Contact& c) override { note(false, c); }
  void on_collision_enter(const Contact& c) override { note(true, c); }

  int triggers_from(const std::string& other) const { return count(false, other); }
  // Trigger starts from objects under `path_prefix`.
  int triggers_from_under(const std::string& path_prefix) const {
    int n = 0;
    for (const Heard& h : heard) n += (!h.collision && h.other_path.rfind(path_prefix, 0) == 0) ? 1 : 0;
    return n;
  }
  int collisions_from(const std::string& other) const { return count(true, other); }

 private:
  void note(bool collision, const Contact& c) {
    heard.push_back({collision, c.other_object->name(), c.other_object->path(), c.own_collider->object().name(),
                     engine().time().frame});
  }
  int count(bool collision, const std::string& other) const {
    int n = 0;
    for (const Heard& h : heard) n += (h.collision == collision && h.other == other) ? 1 : 0;
    return n;
  }
};

// Keeps the last contact its object heard of, whole.
class LastContact : public Component {
 public:
  static constexpr const char* kTypeName = "LastContact";
  Contact last;
  void on_trigger_enter(const Contact& c) override { last = c; }
  void on_collision_enter(const Contact& c) override { last = c; }
};

// Moves its object's character mover by `motion` every frame and remembers what each move ended in.
class Walker : public Component {
 public:
  static constexpr const char* kTypeName = "Walker";
  static void reflect(TypeBuilder<Walker>& t) { t.field("motion", &Walker::motion); }
  Vec3 motion{0.0f};
  std::vector<bool> grounded;
  std::vector<Vec3> positions;

  void on_update() override {
    auto* cc = object().get_component<CapsuleMover>();
    cc->move(motion);
    grounded.push_back(cc->is_grounded());
    positions.push_back(transform().position());
  }
};

// Pushes its object's body with a continuous force in every physics step.
class Thruster : public Component {
 public:
  static constexpr const char* kTypeName = "Thruster";
  static void reflect(TypeBuilder<Thruster>& t) { t.field("force", &Thruster::force); }
  Vec3 force{0.0f};
  void on_physics_step() override { object().get_component<Rigidbody>()->add_force(force); }
};

// A headless engine with physics and the test components, running one scene given as JSON.
class PhysicsScene {
 public:
  explicit PhysicsScene(const std::string& scene_json) {
    register_types(*t.engine);
    t.write_scenes({{"Test", scene_json}});
    t.start("Test");
  }
  static void register_types(Engine& e) {
    e.registry().add<ContactLog>();
    e.registry().add<LastContact>();
    e.registry().add<Walker>();
    e.registry().add<Thruster>();
  }

  SceneObject& object(const std::string& path) {
    SceneObject* o = t.find(path);
    EXPECT_NE(o, nullptr) << "no object " << path;
    return *o;
  }
  template <class C>
  C& get(const std::string& path) {
    C* c = object(path).get_component<C>();
    EXPECT_NE(c, nullptr) << path << " has no " << C::kTypeName;
    return *c;
  }
  ContactLog& log(const std::string& path) { return get<ContactLog>(path); }
  PhysicsWorld& world() { return *PhysicsWorld::of(*t.engine); }
  // Frames of 1/60 s (some hold a physics step, some do not).
  void frames(int n) { t.run_frames(n); }
  // Frames of exactly one physics step each.
  void steps(int n) { t.run_frames(n, 0.02); }

  TestEngine t;
};

}  // namespace kl::test
