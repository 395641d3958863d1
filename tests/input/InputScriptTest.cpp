// Input scripts and how their events become frame state.
#include <gtest/gtest.h>

#include "platform/input/Input.hpp"
#include "platform/input/InputScript.hpp"

namespace kl {
namespace {

TEST(InputScriptTest, ParsesEveryVerb) {
  auto s = InputScript::parse(
      "# a comment line\n"
      "0.5 key down W   # trailing comment\n"
      "0.6 key up W\n"
      "1 mouse down 10 20\n"
      "1 mouse move 11.5 20\n"
      "1 mouse up 12 20\n"
      "2 touch began 3 100 200\n"
      "2.1 touch moved 3 110 200\n"
      "2.2 touch ended 3 110 200\n"
      "3 click 602 40\n"
      "4 tap PauseBtn\n"
      "\n",
      "fight.txt");
  ASSERT_TRUE(s) << s.message();
  // Comment lines and the blank line add no events. The click fills places 8 to 10 and pushes the
  // tap to 11.
  const auto& e = s->events();
  ASSERT_EQ(e.size(), 12u);  // click is a move, a press and a release
  EXPECT_EQ(e[0].event.kind, InputEvent::Kind::key_down);
  EXPECT_EQ(e[0].event.key, Key::W);
  EXPECT_DOUBLE_EQ(e[0].time, 0.5);
  // Coordinates keep their fraction: 11.5 is not rounded to a whole pixel.
  EXPECT_EQ(e[3].event.position, Vec2(11.5f, 20.0f));
  EXPECT_EQ(e[5].event.touch_id, 3);
  EXPECT_EQ(e[8].event.kind, InputEvent::Kind::mouse_move);
  EXPECT_EQ(e[10].event.kind, InputEvent::Kind::mouse_up);
  // A tap carries a name and no position; Input turns the name into a place later, through its tap
  // resolver.
  EXPECT_EQ(e[11].event.target, "PauseBtn");
}

// The line is the faulty script text, and the message is a fragment that the error must contain.
struct BadLine {
  const char* line;
  const char* message;
};

TEST(InputScriptTest, MalformedLinesNameTheFileAndLine) {
  // The times here are not below the 0 of the line put in front, except for -1, which is refused
  // as no time at all and not as a step backwards. nan needs its own case because common number
  // parsers accept the word, and 1e39 because it does not fit a float.
  for (BadLine c : {BadLine{"x key down W", "expected a time"}, BadLine{"1 key press W", "'key down KEY'"},
                    BadLine{"1 key down Wombat", "unknown key 'Wombat'"}, BadLine{"1 mouse down 10", "'mouse down|up|move X Y'"},
                    BadLine{"1 mouse down ten 20", "pixel coordinates"}, BadLine{"1 touch began -1 0 0", "finger id"},
                    BadLine{"1 jump", "unknown verb 'jump'"}, BadLine{"1", "expected a verb"},
                    BadLine{"-1 key down W", "expected a time"}, BadLine{"1 tap", "'tap NAME'"},
                    BadLine{"1 mouse down 1e39 20", "pixel coordinates"}, BadLine{"nan key down W", "expected a time"}}) {
    auto s = InputScript::parse(std::string("0 key down A\n") + c.line + "\n", "in.txt");
    ASSERT_FALSE(s) << c.line;
    // rfind with start 0 can match only at the beginning, so this checks a prefix and not a
    // mention further on.
    EXPECT_EQ(s.message().rfind("in.txt:2: ", 0), 0u) << s.message();
    EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
  }
  // Times may repeat, as the three mouse lines at 1 in ParsesEveryVerb do, but they may not go
  // back. The error names the later line, the one that breaks the order.
  auto backwards = InputScript::parse("2 key down A\n1 key up A\n", "in.txt");
  ASSERT_FALSE(backwards);
  EXPECT_NE(backwards.message().find("in.txt:2"), std::string::npos);
}

TEST(InputScriptTest, AnEventReachesTheFirstFrameStartingAtOrAfterItsTime) {
  auto s = InputScript::parse("0.02 key down W\n0.05 key up W\n", "in.txt");
  ASSERT_TRUE(s);
  std::vector<int> frames;
  // Feeds six frame starts in rising order. Each event is handed out once, though later frames
  // also lie past its time. Frame 1 starts at 0.0167, too early for the event at 0.02, so frame 2
  // gets it.
  for (int n = 0; n < 6; ++n)
    s->feed_until(n / 60.0, [&](const InputEvent&) { frames.push_back(n); });
  EXPECT_EQ(frames, (std::vector<int>{2, 3}));  // 2/60 = 0.0333 >= 0.02; 3/60 = 0.05
}

TEST(InputTest, APressAndReleaseInOneFrameAreBothSeen) {
  Input in;
  InputEvent down;
  down.kind = InputEvent::Kind::key_down;
  down.key = Key::J;
  // Copied from the press, so both events name the same key.
  InputEvent up = down;
  up.kind = InputEvent::Kind::key_up;
  in.queue(down);
  in.queue(up);
  // Both events are waiting, yet this frame shows the key as pressed and held. The release is put
  // off to the next begin_frame, or code that polls key_held would miss a quick press.
  in.begin_frame(1 / 60.0f);
  EXPECT_TRUE(in.key_down(Key::J));
  EXPECT_TRUE(in.key_held(Key::J));
  EXPECT_TRUE(in.any_down());
  in.begin_frame(1 / 60.0f);
  EXPECT_TRUE(in.key_up(Key::J));
  EXPECT_FALSE(in.key_held(Key::J));
  // The release edge lasts one frame, just as the press edge does.
  in.begin_frame(1 / 60.0f);
  EXPECT_FALSE(in.key_up(Key::J));
}

TEST(InputTest, TouchesGoThroughTheirPhasesAndTheMouseIsNeverATouch) {
  Input in;
  InputEvent e;
  e.kind = InputEvent::Kind::mouse_down;
  e.position = Vec2(5, 5);
  in.queue(e);
  e.kind = InputEvent::Kind::touch_began;
  e.touch_id = 1;
  e.position = Vec2(100, 100);
  in.queue(e);
  in.begin_frame(0.016f);
  // The mouse press was queued in the same frame, so a count of 1 means that it made no touch.
  ASSERT_EQ(in.touch_count(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::began);
  EXPECT_TRUE(in.mouse_down(0));
  // With no new event the finger stays listed, and its phase falls from began to stationary.
  in.begin_frame(0.016f);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::stationary);
  e.kind = InputEvent::Kind::touch_moved;
  e.position = Vec2(110, 95);
  in.queue(e);
  in.begin_frame(0.016f);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::moved);
  // The movement since the last position: 110 - 100 = 10 and 95 - 100 = -5.
  EXPECT_EQ(in.touches()[0].delta_position, Vec2(10, -5));
  e.kind = InputEvent::Kind::touch_ended;
  in.queue(e);
  in.begin_frame(0.016f);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::ended);
  // An ended touch stays in the list for one frame, so that its end can be read, and is gone in
  // the next.
  in.begin_frame(0.016f);
  EXPECT_EQ(in.touch_count(), 0);
}

TEST(InputTest, TapsLandOnTheNamedButtonAndLiftNextFrame) {
  Input in;
  std::vector<std::string> errors;
  // Stands in for the GUI: it knows one button and answers nullopt for any other name.
  in.set_tap_resolver([](const std::string& name) -> std::optional<Vec2> {
    if (name == "PauseBtn") return Vec2(640, 72);
    return std::nullopt;
  });
  in.set_error_sink([&](const std::string& m) { errors.push_back(m); });
  InputEvent tap;
  tap.kind = InputEvent::Kind::tap;
  tap.target = "PauseBtn";
  in.queue(tap);
  tap.target = "Ghost";
  in.queue(tap);
  in.begin_frame(0.016f);
  // Two taps were queued but one touch exists: the unknown name yields an error and no touch.
  ASSERT_EQ(in.touch_count(), 1);
  EXPECT_EQ(in.touches()[0].position, Vec2(640, 72));
  // Nothing was queued for the release. The touch made by a tap ends by itself in the following
  // frame.
  in.begin_frame(0.016f);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::ended);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Ghost"), std::string::npos);
}

}  // namespace
}  // namespace kl
