// The trace's listeners: one event or all of them, and whether an event reaches anyone at all (the
// frequent events skip building their fields when it does not).
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/Trace.hpp"

namespace kl::test {
namespace {

TEST(Trace, ListenersHearTheirOwnEventsAndWantsSaysWhetherAnyoneListens) {
  Trace trace;
  EXPECT_FALSE(trace.wants("log"));
  std::vector<std::string> heard;
  trace.add_listener("scene", [&](const std::string& e, const TraceFields& f) { heard.push_back("scene " + e + " " + f.dump()); });
  EXPECT_TRUE(trace.wants("scene"));
  EXPECT_FALSE(trace.wants("log"));
  trace.emit("log", {{"text", "x"}});
  trace.emit("scene", {{"name", "A"}});
  trace.add_listener([&](const std::string& e, const TraceFields&) { heard.push_back("all " + e); });
  EXPECT_TRUE(trace.wants("log"));
  trace.emit("log", {{"text", "y"}});
  trace.emit("scene", {{"name", "B"}});
  EXPECT_EQ(heard, (std::vector<std::string>{"scene scene {\"name\":\"A\"}", "all log", "scene scene {\"name\":\"B\"}", "all scene"}));
}

TEST(Trace, AnOpenFileWantsEveryEvent) {
  Trace trace;
  auto out = std::make_unique<std::ostringstream>();
  std::ostringstream* text = out.get();
  trace.open(std::move(out));
  EXPECT_TRUE(trace.wants("move"));
  trace.emit("move", {{"code", 3}});
  EXPECT_EQ(text->str(), "{\"frame\":0,\"time\":0.0,\"event\":\"move\",\"code\":3}\n");
}

}  // namespace
}  // namespace kl::test
