#pragma once
// The shipped showcase scenes, headless, through the real engine: taps, touches and keys queued as
// raw input, and the `clip` trace events that the legacy animations write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameComponents.hpp"
#include "platform/input/InputEvent.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {

// One legacy play or cross-fade, as the trace reports it.
struct ClipCall {
  std::string object;
  std::string clip;
  float fade = 0.0f;
  std::int64_t frame = 0;
};

class ShowcaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_components(t.engine->registry());
    Status s = t.engine->scenes().load_catalogue("assets/build.json");
    ASSERT_TRUE(s.is_ok()) << s.message();
  }

  // Loads a scene afresh and runs its first frame.
  void open(const std::string& scene) {
    t.start(scene);
    t.run_frames(1);
  }
  template <class C>
  C* component(const std::string& path) {
    SceneObject* o = t.find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->get_component<C>() : nullptr;
  }
  std::int64_t frame() const { return t.engine->time().frame; }

  // Clip calls from trace event `first` on, optionally of one object.
  std::vector<ClipCall> clips(std::size_t first = 0, const std::string& object = {}) const {
    std::vector<ClipCall> out;
    for (std::size_t i = first; i < t.events.size(); ++i) {
      const TraceEvent& e = t.events[i];
      if (e.event != "clip" || (!object.empty() && e.fields["object"] != object)) continue;
      out.push_back(ClipCall{e.fields["object"], e.fields["clip"], e.fields["fade"].get<float>(), e.frame});
    }
    return out;
  }
  std::vector<std::string> logs(std::size_t first = 0, bool warnings_only = false) const {
    std::vector<std::string> out;
    for (std::size_t i = first; i < t.events.size(); ++i) {
      const TraceEvent& e = t.events[i];
      if (e.event != "log") continue;
      if (warnings_only && !e.fields.contains("level")) continue;
      out.push_back(e.fields["text"].get<std::string>());
    }
    return out;
  }

  void queue(InputEvent::Kind kind, Vec2 at, int finger = 1) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    e.touch_id = finger;
    t.engine->input().queue(e);
  }
  void key(Key k, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::key_down : InputEvent::Kind::key_up;
    e.key = k;
    t.engine->input().queue(e);
  }
  // The mouse pressed at a point for one frame, then released.
  void click(Vec2 at) {
    queue(InputEvent::Kind::mouse_move, at);
    queue(InputEvent::Kind::mouse_down, at);
    t.run_frames(1);
    queue(InputEvent::Kind::mouse_up, at);
    t.run_frames(1);
  }

  TestEngine t{KICKLINE_SOURCE_ROOT};
};

}  // namespace kl::test
