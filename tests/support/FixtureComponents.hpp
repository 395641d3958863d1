#pragma once
// Small components that tests put in scenes: they record their callbacks and react to input.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/TypeBuilder.hpp"

namespace kl::test {

// Every callback appends "<label>:<callback>" to one shared journal.
class Recorder : public Component {
 public:
  static constexpr const char* kTypeName = "Recorder";
  static void reflect(TypeBuilder<Recorder>& t);
  static std::vector<std::string>& journal();

  std::string label = "r";
  bool log_updates = true;
  bool log_physics = false;
  Ref<SceneObject> enable_on_start;  // enabled from this one's on_start
  bool enable_target_in_update = false;

  void on_created() override { note("created"); }
  void on_enable() override { note("enable"); }
  void on_start() override;
  void on_update() override;
  void on_physics_step() override { if (log_physics) note("physics"); }
  void on_late_update() override { if (log_updates) note("late"); }
  void on_gui() override { if (log_updates) note("gui"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }
  void note(const std::string& what) { journal().push_back(label + ":" + what); }
};

// A component with one field of each kind, for registry and loader tests.
class AllFields : public Component {
 public:
  static constexpr const char* kTypeName = "AllFields";
  static void reflect(TypeBuilder<AllFields>& t);
  bool flag = false;
  int count = 7;
  float amount = 0.5f;
  std::string text = "hi";
  Vec2 v2{1.0f, 2.0f};
  Vec3 v3{0.0f};
  Ref<SceneObject> other;
  Ref<Transform> place;
  Ref<Recorder> recorder;
  std::vector<int> numbers;
  std::vector<Ref<SceneObject>> objects;
  int calls = 0;
  int last_argument = 0;
  void Poke() { ++calls; }
  void PokeWith(int n) { last_argument = n; }
};

// Reacts to keys in end-to-end runs: Space counts and stores presses, Escape toggles the time scale,
// Q quits; after `load_after` scaled seconds it loads `next_scene`.
class Probe : public Component {
 public:
  static constexpr const char* kTypeName = "Probe";
  static void reflect(TypeBuilder<Probe>& t);
  std::string label = "probe";
  int presses = 0;
  float speed = 0.0f;
  float load_after = 0.0f;
  std::string next_scene;
  void on_start() override;
  void on_update() override;

 private:
  Routine load_later();
};

// Registers the fixture components.
void register_fixture_components(ComponentRegistry& registry);

}  // namespace kl::test
