// The preference store: typed reads with defaults, the file format, flushing only on change,
// atomic replacement under a kill, and bad files.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/NumberFormat.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

class PreferenceStoreTest : public ::testing::Test {
 protected:
  PreferenceStore& prefs() { return t.engine->prefs(); }
  std::string file() const { return t.dir.path() + "/save/prefs.json"; }
  TestEngine t{{}, false};
};

TEST_F(PreferenceStoreTest, MissingKeysAndOtherTypesReadAsTheDefault) {
  EXPECT_EQ(prefs().get_int("CashDB"), 0);
  EXPECT_EQ(prefs().get_int("Sound", 1), 1);
  EXPECT_EQ(prefs().get_float("AttackTime", 2.5f), 2.5f);
  EXPECT_EQ(prefs().get_string("Music On"), "");
  prefs().set_string("Round", "2");
  EXPECT_EQ(prefs().get_int("Round"), 0);  // a string is not an int
  prefs().set_int("Round", 2);
  EXPECT_EQ(prefs().get_int("Round"), 2);  // visible at once
  EXPECT_EQ(prefs().get_string("Round", "x"), "x");  // the int replaced the string
}

TEST_F(PreferenceStoreTest, FileIsTypedSortedAndKeepsSinglePrecisionDigits) {
  prefs().open(file());
  prefs().set_int("Win", 2);
  prefs().set_int("CashDB", 1000);
  prefs().set_float("AttackTime", 2.5f - 0.8f);
  prefs().set_float("Whole", 2.0f);
  prefs().set_string("Sound Status", "True");
  prefs().flush();
  std::string text = t.dir.read("save/prefs.json");
  EXPECT_NE(text.find("\"AttackTime\": 1.7,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Whole\": 2\n"), std::string::npos) << text;
  EXPECT_LT(text.find("\"CashDB\""), text.find("\"Win\""));
  // Read back bit for bit, and 2 stays an int while 2.0 stays a float.
  TestEngine other{t.dir.path(), false};
  other.engine->prefs().open(file());
  EXPECT_EQ(other.engine->prefs().get_float("AttackTime"), 2.5f - 0.8f);
  EXPECT_EQ(other.engine->prefs().get_int("Whole", -1), -1);
  EXPECT_EQ(other.engine->prefs().get_float("Whole"), 2.0f);
  EXPECT_EQ(other.engine->prefs().get_int("CashDB"), 1000);
  EXPECT_EQ(other.engine->prefs().get_string("Sound Status"), "True");
}

TEST_F(PreferenceStoreTest, AFlushWithNothingChangedWritesNothing) {
  prefs().open(file());
  prefs().set_int("CashDB", 5);
  prefs().flush();
  EXPECT_EQ(t.events_of("flush").size(), 1u);
  struct stat before {};
  ASSERT_EQ(::stat(file().c_str(), &before), 0);
  // Rewriting the same values every frame, as one menu does, is no change.
  for (int i = 0; i < 60; ++i) {
    prefs().set_int("CashDB", 5);
    prefs().flush();
  }
  EXPECT_EQ(t.events_of("flush").size(), 1u);
  EXPECT_EQ(t.events_of("prefs").size(), 61u);  // every write is traced
  struct stat after {};
  ASSERT_EQ(::stat(file().c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
  // The same value under another type is a change.
  prefs().set_float("CashDB", 5.0f);
  prefs().flush();
  EXPECT_EQ(t.events_of("flush").size(), 2u);
}

TEST_F(PreferenceStoreTest, TraceCarriesKeyTypeAndShortestValue) {
  prefs().set_float("AttackTime", 2.5f - 0.8f);
  prefs().set_int("CashDB", 1000);
  auto f = t.events_of("prefs")[0].fields;
  auto i = t.events_of("prefs")[1].fields;
  EXPECT_EQ(f.dump(), R"({"key":"AttackTime","type":"float","value":1.7})");
  EXPECT_EQ(i.dump(), R"({"key":"CashDB","type":"int","value":1000})");
}

struct BadFile {
  const char* what;
  const char* text;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.what; }

class PreferenceStoreBadFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(PreferenceStoreBadFileTest, IsMovedAsideWithOneWarningAndTheStoreStartsEmpty) {
  t.dir.write("save/prefs.json", GetParam().text);
  prefs().open(file());
  EXPECT_EQ(prefs().get_int("CashDB"), 0);
  auto logs = t.events_of("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].fields["level"], "warning");
  int aside = 0;
  for (auto& entry : std::filesystem::directory_iterator(t.dir.path() + "/save"))
    if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) ++aside;
  EXPECT_EQ(aside, 1);
  EXPECT_FALSE(std::filesystem::exists(file()));
  prefs().set_int("CashDB", 1);
  prefs().flush();
  EXPECT_TRUE(std::filesystem::exists(file()));
}

INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreBadFileTest,
                         ::testing::Values(BadFile{"garbage", "\x01\x02 not json"},
                                           BadFile{"truncated", "{\"version\": 1, \"int\": {\"CashDB\": 10"},
                                           BadFile{"wrong version", "{\"version\": 9}"},
                                           BadFile{"version that wraps to 1", "{\"version\": 4294967297}"},
                                           BadFile{"section not an object", "{\"version\": 1, \"int\": [1]}"},
                                           BadFile{"nested too deep", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["},
                                           BadFile{"empty", ""}),
                         [](const ::testing::TestParamInfo<BadFile>& param_info) {
                           std::string n = param_info.param.what;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// Values that are bad or do not fit their type go, one warning each naming the key; the rest stays,
// and the next flush writes the file without them.
TEST_F(PreferenceStoreTest, ABadValueIsDroppedWithAWarningNamingItsKeyAndTheRestIsKept) {
  t.dir.write("save/prefs.json", R"({"version": 1,
      "int": {"CashDB": 5000, "Round": "abc", "Huge": 18446744073709551615, "Wraps": 4294967296, "Low": -2147483649},
      "float": {"AttackTime": 1e39, "Speed": 1.5, "Text": "x"},
      "string": {"Sound Status": "True", "Music On": 1}})");
  ASSERT_TRUE(prefs().open(file()).is_ok());
  EXPECT_EQ(prefs().get_int("CashDB"), 5000);
  EXPECT_EQ(prefs().get_float("Speed"), 1.5f);
  EXPECT_EQ(prefs().get_string("Sound Status"), "True");
  EXPECT_EQ(prefs().get_float("AttackTime", 2.5f), 2.5f);
  EXPECT_EQ(prefs().get_int("Huge", 7), 7);
  EXPECT_EQ(prefs().get_int("Wraps", 7), 7);
  auto logs = t.events_of("log");
  std::vector<std::string> keys = {"float.AttackTime", "float.Text", "int.Huge", "int.Low", "int.Round", "int.Wraps",
                                   "string.Music On"};
  ASSERT_EQ(logs.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(logs[i].fields["level"], "warning");
    EXPECT_NE(logs[i].fields["text"].get<std::string>().find(file() + ": " + keys[i] + ":"), std::string::npos)
        << logs[i].fields["text"];
  }
  EXPECT_FALSE(std::filesystem::exists(file() + ".corrupt"));
  prefs().flush();
  std::string text = t.dir.read("save/prefs.json");
  EXPECT_EQ(text.find("AttackTime"), std::string::npos) << text;
  EXPECT_NE(text.find("\"CashDB\": 5000"), std::string::npos) << text;
}

// What it writes it reads back equal; a float that is not finite is never stored, so never written.
TEST_F(PreferenceStoreTest, ANonFiniteFloatIsNeverStoredOrWritten) {
  prefs().open(file());
  prefs().set_float("AttackTime", 1.7f);
  prefs().set_float("AttackTime", std::numeric_limits<float>::infinity());
  prefs().set_float("Other", std::nanf(""));
  EXPECT_EQ(prefs().get_float("AttackTime"), 1.7f);
  EXPECT_EQ(prefs().get_float("Other", -1.0f), -1.0f);
  prefs().flush();
  std::string text = t.dir.read("save/prefs.json");
  EXPECT_EQ(text.find("null"), std::string::npos) << text;
  TestEngine other{t.dir.path(), false};
  ASSERT_TRUE(other.engine->prefs().open(file()).is_ok());
  EXPECT_EQ(other.engine->prefs().get_float("AttackTime"), 1.7f);
  EXPECT_TRUE(other.events_of("log").empty());
}

// Only a regular file (or nothing yet) is the store's: a folder or a device is refused and left as it is.
TEST_F(PreferenceStoreTest, APathThatIsNotARegularFileIsRefusedAndLeftAlone) {
  std::filesystem::create_directories(t.dir.path() + "/folder");
  for (std::string path : {std::string("/dev/null"), std::string("/dev/zero"), t.dir.path() + "/folder"}) {
    Status s = prefs().open(path);
    ASSERT_FALSE(s.is_ok()) << path;
    EXPECT_NE(s.message().find(path + ": not a regular file"), std::string::npos) << s.message();
    prefs().set_int("CashDB", 1);
    prefs().flush();
  }
  struct stat st {};
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_directory(t.dir.path() + "/folder"));
  EXPECT_TRUE(std::filesystem::is_empty(t.dir.path() + "/folder"));
}

// A flush killed before its rename leaves "prefs.json.tmp-<pid>"; the next start removes it, but never
// the file of a writer that still runs. Two bad files in one second are both kept.
TEST_F(PreferenceStoreTest, StaleTemporariesGoAndTwoCorruptCopiesKeepTheirOwnNames) {
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  t.dir.write("save/prefs.json.tmp-" + std::to_string(gone), "half a save");
  t.dir.write("save/prefs.json.tmp-" + std::to_string(::getppid()), "a live writer's");
  t.dir.write("save/prefs.json", "not json");
  prefs().open(file());
  EXPECT_FALSE(std::filesystem::exists(file() + ".tmp-" + std::to_string(gone)));
  EXPECT_TRUE(std::filesystem::exists(file() + ".tmp-" + std::to_string(::getppid())));
  t.dir.write("save/prefs.json", "still not json");
  prefs().open(file());
  int aside = 0;
  for (auto& entry : std::filesystem::directory_iterator(t.dir.path() + "/save"))
    if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) ++aside;
  EXPECT_EQ(aside, 2);
}

TEST_F(PreferenceStoreTest, AnUnwritableFolderIsLoggedOnceAndPlayGoesOnFromMemory) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can write anywhere; folder permissions cannot be tested";
  std::filesystem::create_directories(t.dir.path() + "/locked");
  ::chmod((t.dir.path() + "/locked").c_str(), 0500);
  prefs().open(t.dir.path() + "/locked/prefs.json");
  for (int i = 0; i < 5; ++i) {
    prefs().set_int("CashDB", i);
    prefs().flush();
  }
  EXPECT_EQ(prefs().get_int("CashDB"), 4);
  EXPECT_EQ(t.events_of("log").size(), 1u);
  ::chmod((t.dir.path() + "/locked").c_str(), 0700);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeMadeIsLoggedOnceAndPlayGoesOn) {
  t.dir.write("save", "a file where the folder should be");
  prefs().open(file());
  for (int i = 0; i < 5; ++i) {
    prefs().set_int("CashDB", i);
    prefs().flush();
  }
  EXPECT_EQ(prefs().get_int("CashDB"), 4);
  EXPECT_EQ(t.events_of("log").size(), 1u);
  EXPECT_TRUE(t.events_of("flush").empty());
}

// A child process flushes two different stores in turn as fast as it can; the parent kills it at
// a random moment, many times. The file must always be the old store or the new one, whole.
TEST_F(PreferenceStoreTest, AKilledFlushLeavesTheOldFileOrTheNewOneWhole) {
  const std::string path = file();
  std::filesystem::create_directories(t.dir.path() + "/save");
  Random random(7);
  int seen_a = 0, seen_b = 0;
  for (int round = 0; round < 60; ++round) {
    // The child says when its first flush is done, so the random moment falls among flushes however
    // slowly it starts (a sanitizer build on a busy machine takes longer than the whole window).
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(started[0]);
      // The writer's own scratch folder goes inside ours: it is killed before it could remove it.
      ::setenv("TMPDIR", t.dir.path().c_str(), 1);
      TestEngine writer{t.dir.path(), false};
      PreferenceStore& p = writer.engine->prefs();
      p.open(path);
      for (int i = 0;; ++i) {
        // Big enough that a write takes several system calls.
        for (int k = 0; k < 300; ++k) p.set_int("key" + std::to_string(k), (i % 2) ? k : -k);
        p.set_string("which", (i % 2) ? "B" : "A");
        p.flush();
        if (i == 0) {
          (void)!::write(started[1], "x", 1);
          ::close(started[1]);
        }
      }
    }
    ::close(started[1]);
    char first = 0;
    (void)!::read(started[0], &first, 1);  // returns at once with nothing if the child died
    ::close(started[0]);
    ::usleep(static_cast<useconds_t>(random.range(500, 20000)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!std::filesystem::exists(path)) continue;  // killed before the first rename
    TestEngine reader{t.dir.path(), false};
    std::string text = t.dir.read("save/prefs.json");
    Status s = reader.engine->prefs().deserialise(text, path);
    ASSERT_TRUE(s.is_ok()) << "round " << round << ": " << s.message();
    std::string which = reader.engine->prefs().get_string("which");
    ASSERT_TRUE(which == "A" || which == "B");
    int sign = which == "B" ? 1 : -1;
    for (int k = 0; k < 300; ++k) ASSERT_EQ(reader.engine->prefs().get_int("key" + std::to_string(k)), sign * k);
    (which == "A" ? seen_a : seen_b)++;
  }
  EXPECT_GT(seen_a + seen_b, 30);
}

TEST(NumberFormatTest, ShortestDigitsRoundTrip) {
  struct Case {
    float value;
    const char* text;
  };
  const float second = 2.5f - 0.8f, third = second - 0.8f, fourth = third - 0.8f;
  for (Case c : {Case{second, "1.7"}, Case{third, "0.90000004"}, Case{fourth, "0.100000024"}, Case{1.05f, "1.05"},
                 Case{1000.0f, "1000"}, Case{-0.0f, "-0"}, Case{0.001f, "0.001"}, Case{1e30f, "1e+30"},
                 Case{95.04f, "95.04"}, Case{87.48f, "87.48"}}) {
    EXPECT_EQ(format_float(c.value), c.text);
    EXPECT_EQ(std::strtof(format_float(c.value).c_str(), nullptr), c.value);
  }
  EXPECT_EQ(format_double(42.0 / 60.0), "0.7");
}

}  // namespace
}  // namespace kl::test
