// The headless binary end to end: an input script in, a trace and a state dump out.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

#include "support/GameRun.hpp"
#include "support/TestEngine.hpp"

namespace kl::test {
namespace {

// The engine's fixture binary on the engine's fixture project.
GameRun run(const std::string& args) {
  // Everything is pasted into one command string, so a test that passes a value with # or [ in it
  // puts its own single quotes around it. The root is already set here; a test that needs another
  // project calls run_command directly.
  return run_command(std::string(KICKLINE_FIXTURE_BINARY) + " --root " + KICKLINE_SOURCE_ROOT + "/tests/fixtures/engine " + args);
}

// GoogleTest builds a new fixture object for every test, so each one has its own dir, and names
// such as p.json or state.json can be reused between tests.
class HeadlessRunTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir.path() + "/" + name; }
  TempDir dir;
};

TEST_F(HeadlessRunTest, ScriptedRunShowsKeyWritesPauseAndTheSceneLoad) {
  // Times are seconds from the start, at 60 frames a second. The pause takes effect on the key's
  // release: 0.55 * 60 = frame 33, and the resume at 1.55 * 60 = frame 93.
  dir.write("input.txt",
            "0.1 key down Space\n0.2 key up Space\n"
            "0.5 key down Escape\n0.55 key up Escape\n"   // pause at frame 33
            "1.5 key down Escape\n1.55 key up Escape\n"   // resume a second later
            "3.0 key down Space\n3.1 key up Space\n");  // in the second scene
  GameRun r = run("--headless --scene First --seconds 3.5 --prefs " + path("prefs.json") + " --input " +
                    path("input.txt") + " --trace " + path("trace.jsonl") + " --dump-state " + path("state.json"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  auto trace = read_json_lines(path("trace.jsonl"));
  std::vector<nlohmann::json> scenes, prefs, flushes;
  // Sorting keeps the trace's order within each kind, so index 0 below is the earliest event of
  // that kind.
  for (auto& e : trace) {
    if (e["event"] == "scene") scenes.push_back(e);
    if (e["event"] == "prefs") prefs.push_back(e);
    if (e["event"] == "flush") flushes.push_back(e);
  }
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0]["name"], "First");
  EXPECT_EQ(scenes[0]["frame"], 0);
  EXPECT_EQ(scenes[1]["name"], "Second");
  // The frame checked next adds up as 1.5 s * 60 = 90 running frames plus the 60 paused ones, from
  // 33 to 93, which makes 150.
  EXPECT_EQ(scenes[1]["index"], 1);
  // The load waits 1.5 scaled seconds; the pause held it for the second of paused frames.
  EXPECT_EQ(scenes[1]["frame"], 150);
  // Stops the test before prefs[0] is read from an empty vector.
  ASSERT_GE(prefs.size(), 1u);
  EXPECT_EQ(prefs[0]["key"], "Presses");
  EXPECT_EQ(prefs[0]["value"], 1);
  EXPECT_EQ(prefs[0]["frame"], 6);  // 0.1 s: the first frame starting at or after it
  EXPECT_DOUBLE_EQ(prefs[0]["time"].get<double>(), 0.1);
  EXPECT_EQ(flushes.size(), 1u);  // at the scene load; the second scene's write reaches the file at exit
  // A missing or broken dump makes parse throw, which GoogleTest reports as a failure of this
  // test.
  auto state = nlohmann::json::parse(std::ifstream(path("state.json")));
  EXPECT_EQ(state["scene"]["name"], "Second");
  auto obj = state["objects"][0];
  EXPECT_EQ(obj["path"], "Probe");
  EXPECT_EQ(obj["components"][0]["type"], "Probe");
  // Space went down twice in the run, at 0.1 s and at 3.0 s, yet the count is 1: it belongs to the
  // second scene's component and is not carried over from the first.
  EXPECT_EQ(obj["components"][0]["fields"]["presses"], 1);
  // The JSON library compares numbers by value, so whole numbers here also match a dump that
  // writes 0.0 and 1.0.
  EXPECT_EQ(obj["rotation"], nlohmann::json::parse("[0, 0, 0, 1]"));
  std::ifstream saved(path("prefs.json"));
  std::stringstream text;
  text << saved.rdbuf();
  // Compared as text, so the blank after the colon in the saved file matters to this check.
  EXPECT_NE(text.str().find("\"Presses\": 1"), std::string::npos) << text.str();
}

TEST_F(HeadlessRunTest, TheSameArgumentsGiveTheSameTraceByteForByte) {
  dir.write("input.txt", "0.1 key down Space\n0.3 key up Space\n");
  // Both runs share the seed, the length and the script. Only the output and store paths differ,
  // and each run has its own store so that nothing saved by the first can change the second.
  std::string common = "--headless --scene First --frames 200 --seed 5 --input " + path("input.txt");
  ASSERT_EQ(run(common + " --prefs " + path("a.json") + " --trace " + path("a.jsonl")).exit_code, 0);
  ASSERT_EQ(run(common + " --prefs " + path("b.json") + " --trace " + path("b.jsonl")).exit_code, 0);
  std::ifstream a(path("a.jsonl")), b(path("b.jsonl"));
  std::stringstream sa, sb;
  sa << a.rdbuf();
  sb << b.rdbuf();
  // Two empty traces would compare equal, so the comparison below only means something once this
  // holds.
  EXPECT_FALSE(sa.str().empty());
  EXPECT_EQ(sa.str(), sb.str());
}

TEST_F(HeadlessRunTest, StateDumpShowsPathsTagsAndSetOverrides) {
  // The second override names an object that the scene does not have. That is not an error: the
  // run still ends with code 0 and only reports the override.
  GameRun r = run("--headless --scene 0 --frames 60 --prefs " + path("p.json") +
                    " --set 'World/Runner#Probe.speed=6' --set 'World/Nobody#Probe.speed=1' --dump-state " +
                    path("state.json"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("World/Nobody#Probe.speed=1"), std::string::npos) << r.output;  // reported at exit
  auto state = nlohmann::json::parse(std::ifstream(path("state.json")));
  std::map<std::string, nlohmann::json> by_path;
  for (auto& o : state["objects"]) by_path[o["path"]] = o;
  // Siblings with the same name get an index from the second one on, which keeps the map's keys
  // apart. count is used because operator[] would insert a null entry and hide a missing object.
  ASSERT_TRUE(by_path.count("World/Marker[1]"));
  EXPECT_EQ(by_path["World/Marker"]["tag"], "Enemy");
  EXPECT_EQ(by_path["World/Marker"]["layer"], 3);
  auto runner = by_path["World/Runner"];
  EXPECT_EQ(runner["components"][0]["fields"]["speed"], 6);
  // The distance is built up from 60 steps of about 0.1, so a small tolerance absorbs the
  // rounding.
  EXPECT_NEAR(runner["position"][0].get<double>(), 6.0, 1e-4);  // 6 units a second for 60 frames
}

// The members are bare pointers, so text put together at run time has to live in a named string
// for as long as the loop runs, as bad_input and deep_set do.
struct ExitCase {
  const char* what;
  const char* args;
  int code;
  const char* says;
};

TEST_F(HeadlessRunTest, BadArgumentsAndBadDataExitWithTheirCodes) {
  // The first line is valid and the second has a word where the time belongs, so the expected
  // ":2:" shows that lines are counted from 1.
  dir.write("bad-input.txt", "0 key down A\nsoon key up A\n");
  const std::string bad_input = "--headless --frames 1 --input " + path("bad-input.txt");
  const std::string deep_set = "--headless --frames 1 --set 'World/Runner#Probe.speed=" + std::string(65000, '[') + "'";
  // In this table code 2 goes with arguments or scripts that cannot be accepted as written, and 3
  // with a scene or value that fails against the project's data. 4294967297 is 2^32 + 1, which
  // would become the valid index 1 if cut to 32 bits; 1e39 is above the largest float, about
  // 3.4e38.
  for (ExitCase c : {ExitCase{"unknown option", "--headless --nonsense", 2, "nonsense"},
                     ExitCase{"bad size", "--headless --size 12by3", 2, "--size"},
                     ExitCase{"seconds without headless", "--seconds 3", 2, "--headless"},
                     ExitCase{"bad input script", bad_input.c_str(), 2, "bad-input.txt:2:"},
                     ExitCase{"unknown start scene", "--headless --frames 1 --scene Nowhere", 3, "Nowhere"},
                     ExitCase{"start index out of range", "--headless --frames 1 --scene 9", 3, "build index 9"},
                     ExitCase{"bad scene file", "--headless --frames 1 --scene Broken", 3,
                              "assets/scenes/Broken.json: object 'Holder/Bad': Probe: field 'speed'"},
                     ExitCase{"seconds that are not a number", "--headless --seconds nan", 2, "--seconds"},
                     ExitCase{"seconds past any run", "--headless --seconds 1e300", 2, "--seconds"},
                     ExitCase{"build index that wraps to 1", "--headless --frames 1 --scene 4294967297", 2, "--scene"},
                     ExitCase{"float override beyond single precision", "--headless --frames 1 --set 'World/Runner#Probe.speed=1e39'", 3,
                              "--set 'World/Runner#Probe.speed=1e39': field 'speed'"},
                     ExitCase{"override nested too deep", deep_set.c_str(), 2, "nested deeper than 256"},
                     ExitCase{"help", "--help", 0, "--headless"},
                     ExitCase{"version", "--version", 0, "kickline"}}) {
    // The store path is added to every case, --help and --version included, so no run falls back
    // on a store outside the test's folder.
    GameRun r = run(std::string(c.args) + " --prefs " + path("p.json"));
    EXPECT_EQ(r.exit_code, c.code) << c.what << ": " << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.what << ": " << r.output;
  }
}

// The store's file is ours only when it is a regular file: a device or a folder is refused before
// the run, and nothing is moved or replaced.
TEST_F(HeadlessRunTest, APrefsPathThatIsNotARegularFileIsRefusedAndLeftAlone) {
  std::filesystem::create_directories(path("folder"));
  // Reading /dev/zero never reaches an end, so a run that tried to load it as a store would hang
  // here instead of failing.
  for (std::string prefs : {std::string("/dev/null"), std::string("/dev/zero"), path("folder")}) {
    GameRun r = run("--headless --frames 2 --prefs " + prefs);
    EXPECT_EQ(r.exit_code, 2) << prefs << ": " << r.output;
    EXPECT_NE(r.output.find("--prefs: preference store " + prefs + ": not a regular file"), std::string::npos) << r.output;
  }
  // Checked after the runs: /dev/null must still be a character device, not a regular file put in
  // its place. The struct keyword is needed because a function has the same name.
  struct stat st {};
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_empty(path("folder")));
}

// A bad value in the save costs that key only: one warning naming it, the coins kept, and the file
// written back without it (never with a null in it).
TEST_F(HeadlessRunTest, ABadValueInTheSaveIsDroppedAndTheRestKept) {
  // 1e39 is valid JSON and fits a double but not a float, and Round holds text where a whole
  // number belongs. CashDB is the good value that must survive both.
  dir.write("p.json", R"({"version": 1, "int": {"CashDB": 5000, "Round": "abc"}, "float": {"AttackTime": 1e39}, "string": {}})");
  GameRun r = run("--headless --frames 2 --prefs " + path("p.json"));
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find(path("p.json") + ": float.AttackTime: expected a number that fits a float"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(path("p.json") + ": int.Round: expected a whole number"), std::string::npos) << r.output;
  std::string saved = dir.read("p.json");
  EXPECT_NE(saved.find("\"CashDB\": 5000"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("AttackTime"), std::string::npos) << saved;
  // The JSON library writes an infinity as null, which is how 1e39 would come out if it were
  // narrowed to a float and saved.
  EXPECT_EQ(saved.find("null"), std::string::npos) << saved;
  // The store must be repaired in place, with no file named as corrupt left beside it.
  for (auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

// Every data file the run depends on is checked at start: a catalogue entry without its file and a
// bad input.json are refused there (exit 3, the file and field named), not found mid-play.
TEST_F(HeadlessRunTest, ACatalogueEntryWithoutItsFileAndABadInputFileAreRefusedAtStart) {
  // A small project built in the test's own folder. Only First.json is written, so the Gone entry
  // below points at nothing.
  dir.write("project/assets/scenes/First.json", R"({"objects": []})");
  dir.write("project/assets/build.json", R"({"scenes": [{"name": "First", "file": "assets/scenes/First.json"},
                                                         {"name": "Gone", "file": "assets/scenes/Gone.json"}]})");
  const std::string root = std::string(KICKLINE_FIXTURE_BINARY) + " --headless --frames 2 --prefs " + path("p.json") +
                           " --root " + path("project");
  GameRun missing = run_command(root);
  EXPECT_EQ(missing.exit_code, 3) << missing.output;
  EXPECT_NE(missing.output.find("assets/build.json: scenes[1] 'Gone': field 'file': assets/scenes/Gone.json"), std::string::npos)
      << missing.output;
  // The catalogue is put right first, otherwise the second run would stop at the same entry and
  // never show the error in input.json.
  dir.write("project/assets/build.json", R"({"scenes": [{"name": "First", "file": "assets/scenes/First.json"}]})");
  dir.write("project/assets/input.json", R"({"buttons": {"Fire1": ["NoSuchKey"]}})");
  GameRun bad_input = run_command(root);
  EXPECT_EQ(bad_input.exit_code, 3) << bad_input.output;
  EXPECT_NE(bad_input.output.find("assets/input.json: buttons.Fire1: unknown key 'NoSuchKey'"), std::string::npos)
      << bad_input.output;
}

}  // namespace
}  // namespace kl::test
