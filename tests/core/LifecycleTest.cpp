// The order of component callbacks across loading, enabling, starting, frames, physics steps,
// time scale 0, deactivation and a scene load.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/FixtureComponents.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is reached through the class, not through one object, so lines left by an
    // earlier test would show up in this one.
    Recorder::journal().clear();
    register_fixture_components(t.engine->registry());
  }
  // Returns the lines written since the last call and empties the journal, so each expectation
  // covers just the steps between two calls. Calling it without using the result discards what the
  // setup wrote.
  std::vector<std::string> take() {
    auto j = Recorder::journal();
    Recorder::journal().clear();
    return j;
  }
  TestEngine t{{}, false};
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, LoadCreatesAndEnablesInSceneOrderThenStartsBeforeFirstUpdate) {
  t.write_scenes({{"A", R"({"objects": [
    {"name": "P", "components": [{"type": "Recorder", "fields": {"label": "p"}}],
     "children": [{"name": "C", "components": [{"type": "Recorder", "fields": {"label": "c"}}]}]},
    {"name": "Q", "components": [{"type": "Recorder", "fields": {"label": "q"}}]}]})"}});
  t.start("A");
  // Each component is created and enabled before the next one is created, parent before child. No
  // start appears yet, because starting waits for the first frame.
  EXPECT_EQ(take(), (Lines{"p:created", "p:enable", "c:created", "c:enable", "q:created", "q:enable"}));
  t.run_frames(1);
  // Every start runs before the first update, and each later pass (update, late, gui) goes through
  // all the objects before the next pass begins. A component can therefore count on the others
  // having started when its first update runs.
  EXPECT_EQ(take(), (Lines{"p:start", "c:start", "q:start", "p:update", "c:update", "q:update", "p:late", "c:late",
                           "q:late", "p:gui", "c:gui", "q:gui"}));
}

TEST_F(LifecycleTest, ComponentEnabledDuringAnotherStartStartsInTheSameFrame) {
  t.write_scenes({{"A", R"({"objects": [
    {"name": "Starter", "components": [{"type": "Recorder", "fields": {"label": "s", "log_updates": false, "enable_on_start": "Late"}}]},
    {"name": "Late", "components": [{"type": "Recorder", "enabled": false, "fields": {"label": "l", "log_updates": false}}]}]})"}});
  t.start("A");
  take();
  t.run_frames(1);
  // The start pass also picks up components enabled while it is running, so "Late" does not have
  // to wait a frame.
  EXPECT_EQ(take(), (Lines{"s:start", "l:enable", "l:start"}));
}

TEST_F(LifecycleTest, ComponentEnabledDuringAFrameStepStartsNextFrame) {
  t.write_scenes({{"A", R"({"objects": [
    {"name": "Starter", "components": [{"type": "Recorder", "fields": {"label": "s", "enable_on_start": "Late", "enable_target_in_update": true}}]},
    {"name": "Late", "components": [{"type": "Recorder", "enabled": false, "fields": {"label": "l"}}]}]})"}});
  t.start("A");
  t.run_frames(1);
  Lines first = take();
  // Here the enabling happens in an update, after this frame's start pass. The target is enabled
  // at once but must not update before it has started, so both its start and its first update are
  // put off to the next frame.
  EXPECT_NE(std::find(first.begin(), first.end(), "l:enable"), first.end());
  EXPECT_EQ(std::find(first.begin(), first.end(), "l:update"), first.end());
  EXPECT_EQ(std::find(first.begin(), first.end(), "l:start"), first.end());
  t.run_frames(1);
  Lines second = take();
  auto start = std::find(second.begin(), second.end(), "l:start");
  auto update = std::find(second.begin(), second.end(), "l:update");
  ASSERT_NE(start, second.end());
  // Compares positions in the journal: the start line has to come before the first update line.
  EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  t.write_scenes({{"A", R"({"objects": [{"name": "P", "components": [{"type": "Recorder", "fields": {"label": "p", "log_updates": false, "log_physics": true}}]}]})"}});
  t.start("A");
  take();
  t.run_frames(60);  // one second at 60 fps: fifty steps of 0.02 s
  Lines j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "p:physics"), 50);
  // At scale 0 the frames still run but scaled time stands still, so no physics step falls due.
  t.engine->set_time_scale(0.0f);
  t.run_frames(30);
  j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "p:physics"), 0);
  EXPECT_EQ(t.engine->time().delta_time, 0.0f);
  t.engine->set_time_scale(1.0f);
  t.run_frames(60);
  j = take();
  // Exactly 50 again: the 30 frozen frames leave no backlog of steps to catch up on.
  EXPECT_EQ(std::count(j.begin(), j.end(), "p:physics"), 50);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsSubtreeAndReactivatingEnablesWithoutANewStart) {
  t.write_scenes({{"A", R"({"objects": [
    {"name": "P", "components": [{"type": "Recorder", "fields": {"label": "p", "log_updates": false}}],
     "children": [{"name": "C", "components": [{"type": "Recorder", "fields": {"label": "c", "log_updates": false}}]}]}]})"}});
  t.start("A");
  t.run_frames(1);
  take();
  // Only the parent is switched; the child's callbacks follow from its parent's state.
  t.find("P")->set_active(false);
  // Disabling goes parent first, the same order as enabling.
  EXPECT_EQ(take(), (Lines{"p:disable", "c:disable"}));
  t.run_frames(2);
  EXPECT_TRUE(take().empty());
  t.find("P")->set_active(true);
  EXPECT_EQ(take(), (Lines{"p:enable", "c:enable"}));
  t.run_frames(1);
  EXPECT_TRUE(take().empty());  // started once already
}

TEST_F(LifecycleTest, ObjectsCreatedInactiveAreCreatedWhenFirstShown) {
  t.write_scenes({{"A", R"({"objects": [
    {"name": "Hidden", "active": false, "components": [{"type": "Recorder", "fields": {"label": "h", "log_updates": false}}]}]})"}});
  t.start("A");
  t.run_frames(1);
  // An object that is inactive at load gets no callbacks at all, not even created.
  EXPECT_TRUE(take().empty());
  t.find("Hidden")->set_active(true);
  // Showing it runs created and enable at once, inside set_active; start still waits for the next
  // frame.
  EXPECT_EQ(take(), (Lines{"h:created", "h:enable"}));
  t.run_frames(1);
  EXPECT_EQ(take(), (Lines{"h:start"}));
}

TEST_F(LifecycleTest, SceneLoadHappensAtTheEndOfTheFrameAndTearsDownTheOldScene) {
  t.write_scenes({{"A", R"({"objects": [{"name": "P", "components": [{"type": "Recorder", "fields": {"label": "a"}}]}]})"},
                  {"B", R"({"objects": [{"name": "P", "components": [{"type": "Recorder", "fields": {"label": "b"}}]}]})"}});
  t.start("A");
  t.run_frames(1);
  take();
  // This only files a request; the current scene stays in place and gets one more complete frame.
  t.engine->scenes().load("B");
  EXPECT_EQ(t.engine->scenes().current_name(), "A");  // nothing happens before the frame ends
  t.run_frames(1);
  // The old scene finishes its update, late and gui passes, then is disabled and destroyed before
  // anything of the new scene is created. The new scene's start is missing here because it belongs
  // to the next frame.
  EXPECT_EQ(take(), (Lines{"a:update", "a:late", "a:gui", "a:disable", "a:destroy", "b:created", "b:enable"}));
  EXPECT_EQ(t.engine->scenes().current_name(), "B");
  // Indices count from 0 in the order the scenes were written: A is 0, B is 1.
  EXPECT_EQ(t.engine->scenes().current_index(), 1);
  t.run_frames(1);
  EXPECT_EQ(take().front(), "b:start");
}

TEST_F(LifecycleTest, UnknownSceneDuringPlayIsAnErrorEventAndPlayGoesOn) {
  t.write_scenes({{"A", R"({"objects": []})"}});
  t.start("A");
  t.engine->scenes().load("Nowhere");
  // An index out of range is handled like an unknown name. Two bad requests before the same frame
  // each leave their own error, which names what was asked for.
  t.engine->scenes().load(42);
  t.run_frames(1);
  EXPECT_EQ(t.engine->scenes().current_name(), "A");
  auto errors = t.events_of("error");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].fields["text"].get<std::string>().find("Nowhere"), std::string::npos);
  EXPECT_NE(errors[1].fields["text"].get<std::string>().find("42"), std::string::npos);
}

TEST_F(LifecycleTest, BackgroundLoadShowsProgressOverFramesThenSwitches) {
  t.write_scenes({{"A", R"({"objects": []})"}, {"B", R"({"objects": [{"name": "InB"}]})"}});
  t.start("A");
  auto load = t.engine->scenes().load_in_background(1);
  std::vector<float> progress;
  // The cap of 20 frames ends the loop if the load stalls; the ASSERT below then reports it.
  while (!load->done && progress.size() < 20) {
    // Read before each frame, so the first value is the one from before any frame has worked on
    // the load.
    progress.push_back(load->progress);
    t.run_frames(1);
  }
  ASSERT_TRUE(load->done);
  EXPECT_EQ(load->progress, 1.0f);
  EXPECT_GT(progress.size(), 2u);  // spread over frames
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.front(), 0.0f);
  EXPECT_EQ(t.engine->scenes().current_name(), "B");
  auto bad = t.engine->scenes().load_in_background(7);
  // A bad index is marked as failed in the returned handle straight away, without a frame being
  // run.
  EXPECT_TRUE(bad->failed);
}

// The browser build fetches scenes' data in packs: a load of a scene that has not arrived waits with
// the old scene running, a background load's progress holds below 1, and both go ahead on arrival.
TEST_F(LifecycleTest, LoadsWaitForASceneThatIsNotReady) {
  t.write_scenes({{"A", R"({"objects": []})"}, {"B", R"({"objects": [{"name": "InB"}]})"}});
  t.start("A");
  bool arrived = false;
  // Any file name without a "B" counts as ready, so A can load at any time. The lambda holds
  // arrived by reference, so flipping the variable below changes the answer of the installed
  // check.
  t.engine->scenes().set_ready_check([&](const std::string& file) { return arrived || file.find("B") == std::string::npos; });

  t.engine->scenes().load("B");
  // The request is kept and not dropped while the check says no: the same load goes through in the
  // first frame after arrival, with no second call.
  t.run_frames(5);
  EXPECT_EQ(t.engine->scenes().current_name(), "A");
  arrived = true;
  t.run_frames(1);
  EXPECT_EQ(t.engine->scenes().current_name(), "B");

  // Switches without a frame being run, which puts A back for the background half of the test.
  ASSERT_TRUE(t.engine->scenes().load_now("A"));
  arrived = false;
  auto load = t.engine->scenes().load_in_background(1);
  // The background load in the test above has to finish within 20 frames, so what holds this one
  // back is the ready check.
  t.run_frames(20);
  EXPECT_EQ(t.engine->scenes().current_name(), "A");
  EXPECT_FALSE(load->done);
  EXPECT_LT(load->progress, 1.0f);

  arrived = true;
  // One frame after arrival is enough both to finish the load and to switch scenes.
  t.run_frames(1);
  EXPECT_TRUE(load->done);
  EXPECT_EQ(t.engine->scenes().current_name(), "B");
  EXPECT_NE(t.find("InB"), nullptr);
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrame) {
  t.write_scenes({{"A", R"({"objects": [{"name": "P", "components": [{"type": "Recorder", "fields": {"label": "p", "log_updates": false}}]}]})"}});
  t.start("A");
  t.run_frames(1);
  take();
  SceneObject* p = t.find("P");
  // The token tells whether the object is still alive without touching it; p itself dangles once
  // the frame below has run.
  auto life = p->life_token();
  // Destroying is put off to the end of the frame, so the object is still alive on the next line,
  // and its disable and destroy callbacks run during the frame that follows.
  t.engine->scene()->destroy(*p);
  EXPECT_FALSE(life.expired());
  t.run_frames(1);
  EXPECT_TRUE(life.expired());
  EXPECT_EQ(take(), (Lines{"p:disable", "p:destroy"}));
  EXPECT_EQ(t.find("P"), nullptr);
}

TEST_F(LifecycleTest, TimedDestroyCountsScaledSeconds) {
  t.write_scenes({{"A", R"({"objects": [{"name": "P"}]})"}});
  t.start("A");
  auto life = t.find("P")->life_token();
  t.engine->scene()->destroy(*t.find("P"), 0.5);
  // At 60 frames a second, 0.5 s is 30 frames: after 29 only about 0.483 s have passed, and the
  // object goes in the 30th.
  t.run_frames(29);
  EXPECT_FALSE(life.expired());
  t.run_frames(1);
  EXPECT_TRUE(life.expired());
}

TEST_F(LifecycleTest, TheListOfOneKindFollowsAddsAndRemovals) {
  t.write_scenes({{"A", R"({"objects": [
    {"name": "P", "components": [{"type": "Recorder", "fields": {"label": "p", "log_updates": false}}, {"type": "Probe"}]},
    {"name": "Q", "components": [{"type": "Recorder", "fields": {"label": "q", "log_updates": false}}]}]})"}});
  t.start("A");
  Scene& scene = *t.engine->scene();
  // Asks the scene afresh on each call, since the list changes as objects come and go.
  auto labels = [&] {
    std::vector<std::string> out;
    for (Recorder* r : scene.components_of<Recorder>()) out.push_back(r->label);
    return out;
  };
  EXPECT_EQ(labels(), (Lines{"p", "q"}));
  EXPECT_EQ(scene.components_of<Probe>().size(), 1u);
  // An object made during play joins at its place in scene order; a destroyed one leaves.
  SceneObject& made = scene.create_object("R", t.find("P"));
  // R is a child of P, so it comes after P and before Q in scene order although it was made last.
  made.add_component<Recorder>()->label = "r";
  EXPECT_EQ(labels(), (Lines{"p", "r", "q"}));
  // Takes the child R along with P, and P's Probe too, so both lists shrink once the frame has
  // ended.
  scene.destroy(*t.find("P"));
  t.run_frames(1);
  EXPECT_EQ(labels(), (Lines{"q"}));
  EXPECT_TRUE(scene.components_of<Probe>().empty());
}

}  // namespace
}  // namespace kl::test

