// Runs the real stockade binary the way tools and scenario scripts do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/SaveFolderLock.h"

namespace stk {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// What one run of the program left behind. exitCode stays -1 unless Run saw a normal exit, so a
// run cut short cannot pass for one of the expected codes 0, 2 and 3.
struct ProgramResult {
  int exitCode = -1;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string. A dump that was never written therefore
// shows up one step later, when nlohmann::json::parse throws on the empty text.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test a folder of its own, named after the process id and the test, so that test
// processes running side by side do not share files.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("stockade-app-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder left by a killed run may already exist. Its old
    // save folder would break the tests that expect none to be created.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Paths in these tests never hold quotes, so single quotes are enough for the shell.
  ProgramResult Run(const std::vector<std::string>& args) {
    std::string command = std::string("'") + STOCKADE_BINARY + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + (dir_ / "out.txt").string() + "' 2>'" + (dir_ / "err.txt").string() + "'";
    int status = std::system(command.c_str());
    ProgramResult r;
    // system() waits for the run and returns a wait status, not an exit code: on Linux an exit
    // with 2 arrives as 512, and WEXITSTATUS turns it back into 2.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(dir_ / "out.txt");
    r.err = ReadFile(dir_ / "err.txt");
    return r;
  }

  // Folders in name must exist beforehand, because ofstream creates only the file. The temporary
  // stream closes at the end of its statement, so a program started afterwards reads the complete
  // text.
  std::string Write(const std::string& name, const std::string& text) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  // Only names the folder and does not create it. Tests rely on that: finding it after a run
  // proves that the program made it.
  std::string Save() const { return (dir_ / "save").string(); }

  fs::path dir_;
};

// Read-only mode keeps the check from creating the database it looks for: a missing file yields an
// empty list, as does one that cannot be queried.
std::vector<std::string> TablesOf(const fs::path& db) {
  std::vector<std::string> tables;
  sqlite3* conn = nullptr;
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(conn, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1,
                       &stmt, nullptr);
    // stmt stays null if the query cannot be prepared, for example on a file that is no database;
    // the loop is then skipped, and sqlite3_finalize accepts null.
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
      tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(conn);
  return tables;
}

TEST_F(ProgramTest, HeadlessRunLeavesStoreLogAndDump) {
  std::string dump = (dir_ / "dump.json").string();
  ProgramResult r = Run({"--headless", "--seconds", "2", "--save-dir", Save(), "--utc",
                         "2026-01-01T00:00:00Z", "--dump-state", dump});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(TablesOf(fs::path(Save()) / "prefs.sqlite3"), ::testing::Contains("preferences"));
  EXPECT_TRUE(fs::exists(fs::path(Save()) / "stockade.log"));

  auto state = nlohmann::json::parse(ReadFile(dump));
  // Two seconds at 60 frames each make 120 frames. The time scale is 1, so game time has to match
  // real time.
  EXPECT_EQ(state["frame"], 120);
  EXPECT_NEAR(state["realTime"].get<double>(), 2.0, 1e-9);
  EXPECT_NEAR(state["gameTime"].get<double>(), 2.0, 1e-6);
  EXPECT_EQ(state["timeScale"], 1.0);
  EXPECT_THAT(state["scenes"].get<std::vector<std::string>>(), ::testing::Contains("Main"));
  for (const char* key : {"qualityLevel", "fixedDeltaTime", "targetFrameRate", "sleepTimeout"}) {
    EXPECT_TRUE(state["engine"].contains(key)) << key;
  }
  EXPECT_TRUE(state["haptics"].contains("lightTaps"));
}

TEST_F(ProgramTest, BadArgumentsExitTwoBeforeAnythingIsWritten) {
  ProgramResult r = Run({"--headless", "--bogus", "--save-dir", Save()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_THAT(r.err, HasSubstr("--bogus"));
  r = Run({"--headless", "--size", "0x0", "--save-dir", Save()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_THAT(r.err, HasSubstr("--size"));
  // An output folder that does not exist is found out before a run whose dump would be lost.
  r = Run({"--headless", "--seconds", "1", "--save-dir", Save(), "--dump-state",
           (dir_ / "missing" / "dump.json").string()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_THAT(r.err, HasSubstr("no folder " + (dir_ / "missing").string()));
  EXPECT_FALSE(fs::exists(Save()));
  // A write journal that cannot be written would leave the crash harness nothing to check.
  for (const fs::path& journal : {dir_ / "missing" / "writes.txt", dir_}) {
    // The second path is the test folder itself: its parent exists, so looking for a missing
    // parent folder is not enough to refuse it.
    SCOPED_TRACE(journal.string());
    r = Run(
        {"--headless", "--seconds", "1", "--save-dir", Save(), "--trace-writes", journal.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.err, HasSubstr("--trace-writes: cannot write " + journal.string()));
    EXPECT_FALSE(fs::exists(Save()));
  }
  EXPECT_EQ(Run({"--help"}).exitCode, 0);
}

// A level that does not load leaves nothing to play: the run ends at once with exit code 2
// and the level's first error, instead of running its seconds on an empty screen.
TEST_F(ProgramTest, ARunWhoseLevelFailsToLoadExitsTwo) {
  // Main.json and the fonts are the real ones, so that the layer name in Level_1.json is what
  // stops the run.
  const fs::path data = dir_ / "data";
  fs::create_directories(data / "scenes");
  fs::copy_file(fs::path(STOCKADE_SOURCE_DIR) / "data/scenes/Main.json", data / "scenes/Main.json");
  fs::create_directory_symlink(fs::path(STOCKADE_SOURCE_DIR) / "data/fonts", data / "fonts");
  Write("data/scenes/Level_1.json", R"({ "objects": [ { "name": "A", "layer": "Sky" } ] })");
  ProgramResult r =
      Run({"--headless", "--seconds", "600", "--save-dir", Save(), "--data-dir", data.string()});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_THAT(r.err, HasSubstr("stockade: Scene 'Level_1' couldn't be loaded: Level_1.json: "
                               "/objects/0/layer"));
}

// A second game on a folder in use is refused before it writes anything there: the first
// one's store, log and outbox are left as they are.
TEST_F(ProgramTest, ASecondGameOnAFolderInUseIsRefused) {
  ASSERT_EQ(Run({"--headless", "--seconds", "1", "--save-dir", Save()}).exitCode, 0);
  // Maps file name to content, so an added, removed or changed file shows. It is filled before the
  // lock is taken, so the comparison covers the locking as well as the refused run.
  std::map<std::string, std::string> before;
  for (const auto& entry : fs::directory_iterator(Save()))
    before[entry.path().filename().string()] = ReadFile(entry.path());

  SaveFolderLock firstGame;
  std::string error;
  ASSERT_EQ(firstGame.Take(Save(), error), SaveFolderLock::Result::Held) << error;
  ProgramResult r = Run({"--headless", "--seconds", "1", "--save-dir", Save()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_THAT(r.err, HasSubstr("the save folder " + Save() + " is in use by another running game"));
  std::map<std::string, std::string> after;
  for (const auto& entry : fs::directory_iterator(Save()))
    after[entry.path().filename().string()] = ReadFile(entry.path());
  EXPECT_EQ(after, before);

  // The same command now succeeds, which shows that the held lock caused the refusal and not
  // something left in the folder.
  firstGame.Release();
  EXPECT_EQ(Run({"--headless", "--seconds", "1", "--save-dir", Save()}).exitCode, 0);
}

// Each of the three objects has one fault of its own kind: a layer, a component name and a
// property value. Three output lines show that the checker goes on past the first fault and
// reports each once.
TEST_F(ProgramTest, CheckSceneListsEveryFaultAndExitsTwo) {
  std::string bad = Write("Bad.json", R"({ "scene": "Bad", "objects": [
      { "name": "A", "layer": "Sky" },
      { "name": "B", "components": { "Zorblax": {} } },
      { "name": "C", "components": { "BoxCollider": { "size": "big" } } } ] })");
  ProgramResult r = Run({"--check-scene", bad});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u) << r.out;
  EXPECT_THAT(r.out, HasSubstr("/objects/0/layer"));
  EXPECT_THAT(r.out, HasSubstr("Zorblax"));
  EXPECT_THAT(r.out, HasSubstr("/objects/2/components/BoxCollider/size"));

  std::string good = Write("Good.json", R"({ "scene": "Good", "objects": [ { "name": "A" } ] })");
  r = Run({"--check-scene", good});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out, "");
}

TEST_F(ProgramTest, ScriptErrorsAndFailures) {
  // A line outside the language is refused before the run: nothing is created.
  std::string bad = Write("bad.txt", "wait 1\nfly away\n");
  ProgramResult r = Run({"--headless", "--script", bad, "--save-dir", Save()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_THAT(r.err, HasSubstr("bad.txt:2: unknown command 'fly'"));
  EXPECT_FALSE(fs::exists(Save()));

  // A button that does not exist stops the run with exit 3, and the dump is still written.
  std::string missing = Write("click.txt", "wait 0.5\nclick NoSuchButton\nwait 100\n");
  std::string dump = (dir_ / "dump.json").string();
  r = Run({"--headless", "--script", missing, "--save-dir", Save(), "--dump-state", dump});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_THAT(r.err, HasSubstr("script line 2 (click NoSuchButton): no button named NoSuchButton"));
  // The half second takes frames 0 to 29, so the click fails when 30 frames have run; the wait of
  // 100 s is never begun.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(dump))["frame"], 30);
}

TEST_F(ProgramTest, ScriptQuitEndsTheRunEarly) {
  std::string script = Write("quit.txt", "wait 0.25\nquit\n");
  std::string dump = (dir_ / "dump.json").string();
  ProgramResult r = Run({"--headless", "--seconds", "60", "--script", script, "--save-dir", Save(),
                         "--dump-state", dump});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // 0.25 s at 60 frames per second is 15 frames, whereas the 60 s of --seconds would have given
  // 3600.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(dump))["frame"], 15);
}

}  // namespace
}  // namespace stk
