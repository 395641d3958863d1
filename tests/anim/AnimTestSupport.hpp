#pragma once
// A headless engine with the animation service, models written as .glb files, scenes loaded through
// the real loader, and a component that runs a test's code in its frame step.
#include <functional>
#include <string>

#include "platform/anim.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {

// Runs `fn` in on_update (the frame step, before the animation step).
class UpdateHook : public Component {
 public:
  static constexpr const char* kTypeName = "UpdateHook";
  std::function<void()> fn;
  void on_update() override {
    if (fn) fn();
  }
};

inline void expect_near3(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}

class AnimTest : public ::testing::Test {
 protected:
  AnimTest() { t.engine->registry().add<UpdateHook>(); }
  void write(const std::string& path, const std::string& bytes) { t.dir.write(path, bytes); }
  Status load(const std::string& scene_json) {
    t.write_scenes({{"S", scene_json}});
    return t.engine->scenes().load_now("S");
  }
  void load_ok(const std::string& scene_json) {
    Status s = load(scene_json);
    ASSERT_TRUE(s.is_ok()) << s.message();
  }
  SceneObject* find(const std::string& path) { return t.find(path); }
  template <class T>
  T* get(const std::string& path) {
    SceneObject* o = t.find(path);
    return o ? o->get_component<T>() : nullptr;
  }
  // Warning lines logged so far.
  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (const auto& e : t.events_of("log"))
      if (e.fields.contains("level") && e.fields["level"] == "warning") out.push_back(e.fields["text"].get<std::string>());
    return out;
  }
  void step(int frames = 1, double dt = 1.0 / 60.0) { t.run_frames(frames, dt); }

  TestEngine t;
};

}  // namespace kl::test
