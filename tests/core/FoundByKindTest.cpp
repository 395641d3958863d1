// Services and components are looked up by kind many times a frame and the answers are remembered:
// a remembered "none" must not hide one added afterwards.
#include <gtest/gtest.h>

#include "platform/core/EngineSystem.hpp"
#include "support/FixtureComponents.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

class CountingSystem : public EngineSystem {
 public:
  const char* name() const override { return "counting"; }
};
class OtherSystem : public EngineSystem {
 public:
  const char* name() const override { return "other"; }
};

TEST(FoundByKind, AComponentAddedAfterALookupIsFound) {
  TestEngine t{{}, false};
  register_fixture_components(t.engine->registry());
  t.write_scenes({{"A", R"({"objects": []})"}});
  t.start("A");
  SceneObject& o = t.engine->scene()->create_object("Box");
  // Both kinds are asked for before either exists, so that a "none" for each could be remembered
  // before the adds below.
  EXPECT_EQ(o.get_component<Recorder>(), nullptr);
  EXPECT_EQ(o.get_component<AllFields>(), nullptr);
  auto* fields = o.add_component<AllFields>();
  EXPECT_EQ(o.get_component<AllFields>(), fields);
  // Adding one kind must not change the answer for another that is still absent.
  EXPECT_EQ(o.get_component<Recorder>(), nullptr);
  auto* recorder = o.add_component<Recorder>();
  EXPECT_EQ(o.get_component<Recorder>(), recorder);
  // Both components derive from Component, so both match; AllFields wins because it was added
  // first.
  EXPECT_EQ(o.get_component<Component>(), fields) << "the first that is one, in the object's order";
  EXPECT_EQ(o.get_component<AllFields>(), fields);
}

TEST(FoundByKind, AServiceAddedAfterALookupIsFound) {
  TestEngine t{{}, false};
  EXPECT_EQ(t.engine->system<CountingSystem>(), nullptr);
  // An unrelated service goes in between two misses, so the second "none" is given with a
  // non-empty list and must also give way later.
  t.engine->add_system(std::make_unique<OtherSystem>());
  EXPECT_EQ(t.engine->system<CountingSystem>(), nullptr);
  auto counting = std::make_unique<CountingSystem>();
  // Taken before the move, which leaves the unique_ptr null.
  CountingSystem* added = counting.get();
  t.engine->add_system(std::move(counting));
  EXPECT_EQ(t.engine->system<CountingSystem>(), added);
  EXPECT_NE(t.engine->system<OtherSystem>(), nullptr);
  // The std::string makes this compare the text; two const char* would compare addresses.
  EXPECT_EQ(t.engine->system<EngineSystem>()->name(), std::string("other")) << "the first added that is one";
}

}  // namespace
}  // namespace kl::test
