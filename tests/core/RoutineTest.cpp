// Sequenced routines: waits in scaled seconds, one frame, a condition; stopping with the object.
#include <gtest/gtest.h>

#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

// A component whose routine is set by each test.
class Sequencer : public Component {
 public:
  static constexpr const char* kTypeName = "Sequencer";
  std::vector<std::string> steps;
  std::vector<std::int64_t> frames;
  std::function<Routine(Sequencer&)> body;
  // Adds to both lists together, so steps[i] happened in frames[i].
  void mark(const std::string& s) {
    steps.push_back(s);
    frames.push_back(engine().time().frame);
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.engine->registry().add<Sequencer>();
    t.write_scenes({{"A", R"({"objects": [{"name": "S", "components": [{"type": "Sequencer"}]},
                                         {"name": "Other", "components": [{"type": "Sequencer"}]}]})"}});
    t.start("A");
    // The scene owns this component, so the pointer must not be used after a scene load or after
    // its object is destroyed.
    seq = t.find("S")->get_component<Sequencer>();
  }
  TestEngine t{{}, false};
  Sequencer* seq = nullptr;
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenResumesAfterScaledSeconds) {
  auto body = [](Sequencer& s) -> Routine {
    s.mark("begin");
    co_await wait_seconds(3);
    s.mark("after 3 s");
  };
  // The routine runs inside this call up to its first wait, which is why "begin" is there before
  // any frame.
  seq->start_routine(body(*seq));
  ASSERT_EQ(seq->steps, (std::vector<std::string>{"begin"}));
  t.run_frames(180);
  EXPECT_EQ(seq->steps.size(), 1u);  // frame 180 starts at exactly 3 s
  t.run_frames(1);
  ASSERT_EQ(seq->steps.size(), 2u);
  EXPECT_EQ(seq->frames[1], 180);
}

TEST_F(RoutineTest, ZeroSecondsAndNextFrameBothResumeInTheNextFrame) {
  auto body = [](Sequencer& s) -> Routine {
    s.mark("a");
    // Even a wait of zero gives up control once; the routine never carries on within the same
    // call.
    co_await wait_seconds(0);
    s.mark("b");
    co_await next_frame();
    s.mark("c");
  };
  t.run_frames(1);
  seq->start_routine(body(*seq));  // outside a frame, as from a callback of frame 1
  t.run_frames(1);
  t.run_frames(1);
  EXPECT_EQ(seq->frames, (std::vector<std::int64_t>{1, 1, 2}));  // started between frames 0 and 1
}

TEST_F(RoutineTest, TimeScaleZeroHoldsWaitsAndResumingContinuesWhereTheyStopped) {
  auto body = [](Sequencer& s) -> Routine {
    co_await wait_seconds(1);
    s.mark("done");
  };
  seq->start_routine(body(*seq));
  t.run_frames(30);
  t.engine->set_time_scale(0.0f);
  // Ten seconds of frozen frames add nothing to the half second already waited. The remaining half
  // second takes 30 frames more, and the routine resumes in the frame after those.
  t.run_frames(600);
  EXPECT_TRUE(seq->steps.empty());
  t.engine->set_time_scale(1.0f);
  t.run_frames(30);
  EXPECT_TRUE(seq->steps.empty());
  t.run_frames(1);
  EXPECT_EQ(seq->steps.size(), 1u);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrameOn) {
  bool go = true;
  // The routine reaches go through this closure, so both must stay alive until the routine is
  // done. A capturing lambda passed as a temporary would be gone by the time of the resume.
  auto body = [&go](Sequencer& s) -> Routine {
    co_await wait_until([&go] { return go; });
    s.mark("went");
  };
  seq->start_routine(body(*seq));
  // The condition is already true, yet it is not tested at the start; the first check comes in the
  // next frame.
  EXPECT_TRUE(seq->steps.empty());
  t.run_frames(1);
  EXPECT_EQ(seq->steps.size(), 1u);
}

TEST_F(RoutineTest, HidingTheObjectStopsItsRoutinesForGood) {
  auto body = [](Sequencer& s) -> Routine {
    for (;;) {
      co_await next_frame();
      s.mark("tick");
    }
  };
  seq->start_routine(body(*seq));
  t.run_frames(3);
  EXPECT_EQ(seq->steps.size(), 3u);
  t.find("S")->set_active(false);
  // Showing the object again does not bring the routine back; it has to be started anew.
  t.find("S")->set_active(true);
  t.run_frames(3);
  EXPECT_EQ(seq->steps.size(), 3u);
  EXPECT_EQ(t.engine->scene()->routines().count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayHideItsOwnObjectOrDestroyItAndNothingBreaks) {
  auto hide_self = [](Sequencer& s) -> Routine {
    co_await next_frame();
    s.mark("hiding");
    // The routine is hiding its own object while it runs, so it cannot be torn down on the spot.
    // It continues to its next wait and is dropped there.
    s.object().set_active(false);
    s.mark("still here until the next wait");
    co_await next_frame();
    s.mark("never");
  };
  seq->start_routine(hide_self(*seq));
  t.run_frames(3);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"hiding", "still here until the next wait"}));

  auto* other = t.find("Other")->get_component<Sequencer>();
  auto destroy_self = [](Sequencer& s) -> Routine {
    co_await next_frame();
    // The object lives until the end of the frame, so s stays valid up to the wait below, and the
    // routine goes away with the object.
    s.object().scene().destroy(s.object());
    co_await wait_seconds(1);
    s.mark("never");
  };
  other->start_routine(destroy_self(*other));
  // Well past the 60 frames of the one-second wait, so a routine that had survived would have
  // resumed by now.
  t.run_frames(100);
  EXPECT_EQ(t.find("Other"), nullptr);
}

TEST_F(RoutineTest, ASceneLoadDropsEveryRoutine) {
  auto body = [](Sequencer& s) -> Routine {
    co_await wait_seconds(1);
    s.mark("never");
  };
  seq->start_routine(body(*seq));
  // Loading the same scene again still replaces its objects. From here on seq dangles, so the
  // check asks the new scene for its count instead.
  t.engine->scenes().load("A");
  t.run_frames(120);
  EXPECT_EQ(t.engine->scene()->routines().count(), 0u);
}

TEST_F(RoutineTest, StartingOnAHiddenObjectIsRefusedWithAWarning) {
  t.find("S")->set_active(false);
  auto body = [](Sequencer& s) -> Routine {
    s.mark("ran");
    // With no wait in the body, this is what makes the lambda a coroutine.
    co_return;
  };
  seq->start_routine(body(*seq));
  // Calling body only creates the routine; start_routine is what runs it, so a refusal means not
  // even the first line is reached.
  EXPECT_TRUE(seq->steps.empty());
  EXPECT_FALSE(t.events_of("log").empty());
}

}  // namespace
}  // namespace kl::test
