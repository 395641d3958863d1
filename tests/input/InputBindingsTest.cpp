// Named axes and buttons as assets/input.json binds them.
#include <gtest/gtest.h>

#include "platform/input.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

// The project's own bindings file, no scene: input runs in every frame.
class Bindings {
 public:
  // One frame runs before a test queues anything, so the frame counts in the tests start from an
  // engine that has already stepped once.
  Bindings() : t_(KICKLINE_SOURCE_ROOT) { t_.run_frames(1); }
  InputBindings& b() { return InputBindings::of(*t_.engine); }
  // Only queues the event. A test must call frames() afterwards before it reads an axis or a
  // button that depends on the key.
  void key(Key k, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::key_down : InputEvent::Kind::key_up;
    e.key = k;
    t_.engine->input().queue(e);
  }
  void frames(int n) { t_.run_frames(n); }
  TestEngine& t() { return t_; }

 private:
  TestEngine t_;
};

TEST(InputBindings, KeyAxesRampSnapAndFallBack) {
  Bindings in;
  // One frame's share of a ramp of 10 per second at 60 frames per second, about 0.1667, so six
  // frames go from 0 to 1.
  const float step = 10.0f / 60.0f;
  in.key(Key::D, true);
  in.frames(1);
  EXPECT_NEAR(in.b().get_axis("Horizontal"), step, 1e-6);
  in.frames(5);
  EXPECT_FLOAT_EQ(in.b().get_axis("Horizontal"), 1.0f);  // 0.1 s to full, then held there
  in.frames(3);
  EXPECT_FLOAT_EQ(in.b().get_axis("Horizontal"), 1.0f);
  in.key(Key::D, false);
  // Three frames after the release take off 3/6, which leaves 1 - 0.5 = 0.5. The axis must still
  // be above 0 here for the snap below to be visible.
  in.frames(3);
  EXPECT_NEAR(in.b().get_axis("Horizontal"), 0.5f, 1e-5);  // back toward 0 at 10 per second
  // The opposite key first snaps to 0, then moves on.
  in.key(Key::Left, true);
  // The snap and the first step share one frame: the value goes from 0.5 to 0 and on to -0.1667.
  // Without the snap it would read 0.5 - 0.1667 = 0.3333.
  in.frames(1);
  EXPECT_NEAR(in.b().get_axis("Horizontal"), -step, 1e-6);
  in.frames(10);
  EXPECT_FLOAT_EQ(in.b().get_axis("Horizontal"), -1.0f);
  // Both sides held: back toward 0.
  in.key(Key::Right, true);
  // Left alone had reached -1, so three frames with both keys held give -1 + 0.5 = -0.5.
  in.frames(3);
  EXPECT_NEAR(in.b().get_axis("Horizontal"), -0.5f, 1e-5);
  in.key(Key::Left, false);
  in.key(Key::Right, false);
  // Three frames would cover the remaining half; the other seven show that the axis stops at 0 and
  // does not swing past it.
  in.frames(10);
  EXPECT_FLOAT_EQ(in.b().get_axis("Horizontal"), 0.0f);
  // Vertical: W and the up arrow up, S and the down arrow down.
  for (Key k : {Key::W, Key::Up}) {
    in.key(k, true);
    in.frames(6);
    EXPECT_FLOAT_EQ(in.b().get_axis("Vertical"), 1.0f);
    in.key(k, false);
    // Six frames bring the axis back to 0, so that the next key starts its own full ramp from
    // there.
    in.frames(6);
  }
  in.key(Key::S, true);
  in.frames(2);
  EXPECT_NEAR(in.b().get_axis("Vertical"), -2 * step, 1e-6);
}

TEST(InputBindings, AxesMoveWhilePaused) {
  Bindings in;
  // With a time scale of 0 a ramp on scaled time would stay at 0. Reaching -1 in six frames shows
  // that axes move by unscaled time.
  in.t().engine->set_time_scale(0.0f);
  in.key(Key::A, true);
  in.frames(6);
  EXPECT_FLOAT_EQ(in.b().get_axis("Horizontal"), -1.0f);
}

TEST(InputBindings, MouseXIsThisFramesMovement) {
  Bindings in;
  InputEvent move;
  move.kind = InputEvent::Kind::mouse_move;
  move.position = Vec2(130, 50);
  in.t().engine->input().queue(move);
  // This first move gives the next one a known starting point. The axis is not checked here, as
  // the position before it is not set by the test.
  in.frames(1);
  move.position = Vec2(100, 70);
  in.t().engine->input().queue(move);
  in.frames(1);
  // The x positions give 100 - 130 = -30, in pixels and without a ramp. The change in y from 50 to
  // 70 must not leak in.
  EXPECT_FLOAT_EQ(in.b().get_axis("Mouse X"), -30.0f);
  in.frames(1);
  EXPECT_FLOAT_EQ(in.b().get_axis("Mouse X"), 0.0f);
}

TEST(InputBindings, NamedButtonsAvoidTheFightKeys) {
  Bindings in;
  // Keys that no named button may share, since one press would then act as both.
  const Key fight[] = {Key::W, Key::A, Key::S, Key::D, Key::H, Key::J, Key::K, Key::L, Key::Space, Key::Escape,
                       Key::Left, Key::Right, Key::Up, Key::Down};
  for (const char* name : {"Fire1", "Fire2", "Block", "GetHit", "Die", "Submission", "R", "C", "V"}) {
    SCOPED_TRACE(name);
    auto keys = in.b().button_keys(name);
    // Guards keys[0] below. Being an ASSERT, it ends the whole test, so the names after a button
    // without keys are not tried.
    ASSERT_FALSE(keys.empty());
    for (Key k : keys) EXPECT_EQ(std::find(std::begin(fight), std::end(fight), k), std::end(fight)) << key_name(k);
    // Down in the frame the key goes down, held while it stays, up in the frame it is let go.
    in.key(keys[0], true);
    in.frames(1);
    EXPECT_TRUE(in.b().get_button_down(name));
    EXPECT_TRUE(in.b().get_button(name));
    in.frames(1);
    EXPECT_FALSE(in.b().get_button_down(name));
    EXPECT_TRUE(in.b().get_button(name));
    in.key(keys[0], false);
    in.frames(1);
    EXPECT_TRUE(in.b().get_button_up(name));
    EXPECT_FALSE(in.b().get_button(name));
    // This extra frame clears the release edge and leaves nothing pressed when the next name
    // begins.
    in.frames(1);
    EXPECT_FALSE(in.b().get_button_up(name));
  }
}

TEST(InputBindings, UnknownNamesReadAsNothingAndAreReportedOnce) {
  Bindings in;
  EXPECT_EQ(in.b().get_axis("Mouse Y"), 0.0f);
  EXPECT_EQ(in.b().get_axis("Mouse Y"), 0.0f);
  EXPECT_FALSE(in.b().get_button("Jump"));
  // Three reads give two errors: "Mouse Y" is asked for twice but reported once, and "Jump" adds
  // the second.
  EXPECT_EQ(in.t().events_of("error").size(), 2u);
}

TEST(InputBindings, FileFaults) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each text is valid JSON whose content is wrong, and the expected message leads to the faulty
  // entry by its path. In the last one, 1e39 fits a double but lies beyond the largest float,
  // about 3.4e38.
  const Case cases[] = {
      {R"({"axes": {}, "keys": {}})", "input.json: unknown key 'keys'"},
      {R"({"buttons": {"Fire1": ["Ctrl"]}})", "buttons.Fire1: unknown key 'Ctrl'"},
      {R"({"buttons": {"Fire1": []}})", "buttons.Fire1: binds no keys"},
      {R"({"axes": {"Horizontal": {"positive": ["D"], "speed": 3}}})", "axes.Horizontal: unknown key 'speed'"},
      {R"({"axes": {"Horizontal": {}}})", "axes.Horizontal: binds no keys and no mouse movement"},
      {R"({"axes": {"Mouse X": {"mouse": "z"}}})", "axes.Mouse X.mouse: expected \"x\" or \"y\""},
      {R"({"axes": {"Horizontal": {"positive": ["D"], "gravity": 1e39}}})", "axes.Horizontal.gravity: expected a number of 0 or more that fits a float"},
  };
  // A bad value deep inside is printed shortened, not walked to its end.
  const std::string deep = R"({"buttons": {"Fire1": )" + std::string(250, '[') + std::string(250, ']') + "}}";
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // Case holds bare pointers, so deep has to outlive the list; it is a local of the same scope
  // declared before it.
  all.push_back({deep.c_str(), "buttons.Fire1: expected key names, got [[[["});
  for (const Case& c : all) {
    SCOPED_TRACE(c.json);
    InputBindings b;
    // The parse result is dereferenced unchecked, so a new case must be well-formed JSON. Only
    // load() is expected to fail.
    Status s = b.load(*parse_json(c.json, "input.json"), "input.json");
    ASSERT_FALSE(s);
    EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
    // The nested value alone is 500 characters long, so a message that printed it in full would
    // break this limit.
    EXPECT_LT(s.message().size(), 200u);
  }
}

}  // namespace
}  // namespace kl::test
