// Web addresses: only http and https reach the browser, as one argument, never through a shell.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/native/ChildProcesses.hpp"
#include "platform/backend/native/NativeOs.hpp"
#include "platform/system.hpp"
#include "platform/system/HeadlessOs.hpp"
#include "platform/system/WebAddress.hpp"
#include "platform/wiring.hpp"
#include "support/TestEngine.hpp"

namespace kl {
namespace {

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostPass) {
  // The scheme is matched without regard to case, and a user part, a port or a bracketed IPv6 host
  // may surround or form the host. Shell characters such as $( and & are accepted, so the
  // launching side has to keep them harmless.
  const char* accepted[] = {
      "http://kickline.example/PrivacyPolicy.html",
      "https://kickline.example/a/b?c=d&e=$(f)#g",
      "HTTP://KICKLINE.EXAMPLE",
      "http://user@host:8080/",
      "http://[::1]/x",
  };
  for (const char* url : accepted) EXPECT_TRUE(WebAddress::check(url)) << url;
  // Each entry breaks one part of the form: no scheme, another scheme, missing slashes, or an
  // empty host, which a user part or port does not make up for. The rest hold a space, tab or
  // newline, or start with something other than the scheme.
  const char* refused[] = {
      "",
      "kickline.example/PrivacyPolicy.html",
      "ftp://kickline.example/",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mailto:someone@kickline.example",
      "http:kickline.example",
      "http://",
      "http:///path",
      "http://user@/path",
      "http://:80/",
      " http://kickline.example",
      "http://kickline.example/a b",
      "http://kickline.example/\n--help",
      "http://kickline.example/\t",
      "-http://kickline.example",
  };
  for (const char* url : refused) EXPECT_FALSE(WebAddress::check(url)) << url;
  // The prefix passes on its own in form, so only the length, 24 + 3000 = 3024 characters, can
  // cause this refusal.
  EXPECT_FALSE(WebAddress::check("http://kickline.example/" + std::string(3000, 'a')));
}

// Remembers what it was asked to open.
class RecordingOs : public HeadlessOs {
 public:
  Status open_web_address(const std::string& url) override {
    // Recording comes before the failure is chosen, so an attempt that fails is still listed in
    // opened.
    opened.push_back(url);
    return fail ? Status(Error{"no browser"}) : Status();
  }
  std::vector<std::string> opened;
  bool fail = false;
};

TEST(OpenUrl, AcceptedAddressesAreTracedAndHandedOnRefusedOnesAreLoggedOnly) {
  test::TestEngine t({}, false);
  auto os = std::make_unique<RecordingOs>();
  // Taken before the move below: moving the unique_ptr hands over ownership but leaves the object
  // where it is, so rec stays usable while the service owns it.
  RecordingOs& rec = *os;
  t.engine->add_system(std::make_unique<SystemService>(std::move(os)));

  EXPECT_TRUE(open_url(*t.engine, "http://kickline.example/PrivacyPolicy.html"));
  EXPECT_FALSE(open_url(*t.engine, "file:///etc/passwd"));
  rec.fail = true;
  EXPECT_FALSE(open_url(*t.engine, "https://kickline.example/"));

  // The file address never got as far as the OS object, while the https one did, although its
  // opening failed.
  EXPECT_EQ(rec.opened, (std::vector<std::string>{"http://kickline.example/PrivacyPolicy.html", "https://kickline.example/"}));
  auto urls = t.events_of("url");
  // Two events for three calls: an accepted address is traced even when the browser then fails to
  // start.
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0].fields, (nlohmann::ordered_json{{"url", "http://kickline.example/PrivacyPolicy.html"}}));
  auto logs = t.events_of("log");
  ASSERT_EQ(logs.size(), 2u);  // the refusal and the browser that would not start
  EXPECT_NE(logs[0].fields["text"].get<std::string>().find("file:///etc/passwd"), std::string::npos);
  EXPECT_NE(logs[1].fields["text"].get<std::string>().find("no browser"), std::string::npos);
}

TEST(OpenUrl, HeadlessRunsOnlyTraceTheAddress) {
  test::TestEngine t;
  auto* sys = t.engine->system<SystemService>();
  ASSERT_NE(sys, nullptr);
  EXPECT_NE(dynamic_cast<HeadlessOs*>(&sys->os()), nullptr);  // nothing there can start a program
  EXPECT_TRUE(open_url(*t.engine, "http://kickline.example/PrivacyPolicy.html"));
  EXPECT_EQ(t.events_of("url").size(), 1u);
  EXPECT_TRUE(t.events_of("log").empty());
}

TEST(OpenUrl, TheDesktopStartsXdgOpenWithTheAddressAsOneArgument) {
  std::vector<std::vector<std::string>> launched;
  // The launcher stands in for starting a process and keeps a reference to launched, which is
  // declared first and so outlives the engine that holds the NativeOs.
  auto os = std::make_unique<NativeOs>([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return Status();
  });
  test::TestEngine t({}, false);
  t.engine->add_system(std::make_unique<SystemService>(std::move(os)));
  // Contains no blank, since one would be refused; ${IFS} is how a shell would be made to produce
  // one.
  const std::string tricky = "http://kickline.example/?q=$(touch${IFS}pwned);a=`id`|b&c>d";
  EXPECT_TRUE(open_url(*t.engine, tricky));
  EXPECT_FALSE(open_url(*t.engine, "http://kickline.example/ --new-window"));
  // The second address has a space and is refused before the launcher is called, so its
  // --new-window never becomes an argument.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", tricky}));
}

TEST(ChildProcesses, ArgumentsReachTheProgramUntouchedByAnyShell) {
  test::TempDir dir;
  namespace fs = std::filesystem;
  // Passed through a shell, this name would split at the semicolon and run further touch commands,
  // leaving files named b and c. Passed as it is, it names a single file.
  const std::string odd = (fs::path(dir.path()) / "a;touch b $(touch c)").string();
  ChildProcesses children;
  auto pid = children.spawn({"touch", odd});
  ASSERT_TRUE(pid) << pid.message();
  EXPECT_EQ(children.running(), 1u);
  // The child runs alongside the test, so it has to be waited for before the file checks below
  // mean anything.
  children.reap(true);
  EXPECT_EQ(children.running(), 0u);
  EXPECT_TRUE(fs::exists(odd));
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "b"));
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "c"));
  EXPECT_FALSE(fs::exists("b"));

  // A program that can't be found is reported by spawn itself, with its name in the message, and
  // leaves no child to reap.
  auto missing = children.spawn({"kickline-no-such-program", "x"});
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.message().find("kickline-no-such-program"), std::string::npos);
  EXPECT_EQ(children.running(), 0u);
}

TEST(Quit, AsksTheEngineToEndAfterThisFrameOnce) {
  test::TestEngine t;
  quit(*t.engine);
  // The repeated request is absorbed: the flag stays set and no second event is traced.
  quit(*t.engine);
  EXPECT_TRUE(t.engine->quit_requested());
  EXPECT_EQ(t.events_of("quit").size(), 1u);
}

}  // namespace
}  // namespace kl
