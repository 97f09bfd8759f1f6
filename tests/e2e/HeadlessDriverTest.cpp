/*
 * Runs the built game as a separate process and judges it by its exit code, printed state and
 * files. Most tests seed a save through the prefs command, play a short script against it, then
 * compare the JSON state or read the save back. Each test has its own temporary directory, so
 * saves never leak between tests, while runs within one test share a save and build on each other.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "tests/e2e/ProcessRunner.h"
#include "tests/support/TempDir.h"

namespace mirevo {
namespace {

using testing::Mirevo;
using testing::RunCommand;
using testing::TempDir;

// Wraps the path in single quotes so a shell reads it as one word even with spaces in it. The path
// itself must not contain a single quote.
std::string Quote(const std::filesystem::path& p) {
    std::string quoted(1, '\'');
    quoted += p.string();
    quoted += '\'';
    return quoted;
}

class HeadlessDriver : public ::testing::Test {
protected:
    TempDir dir;
    // Built from `dir`, so it has to stay declared after it: members are initialised in
    // declaration order.
    std::string data = "--data-dir " + Quote(dir.path() / "save");

    testing::ProcessResult Prefs(const std::string& args, bool withStderr = true) {
        return RunCommand(Mirevo() + " " + data + " prefs " + args, withStderr);
    }
    // Plays the steps on this test's save and returns the final state. Output that holds no '{'
    // gives a null value, and broken JSON gives a discarded one instead of throwing.
    nlohmann::json Script(const std::string& steps, int expectedExit = 0) {
        std::filesystem::path file = dir / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the game starts.
        std::ofstream(file) << steps;
        // Standard error is left out so that log lines cannot mix with the JSON.
        auto r = RunCommand(
            Mirevo() + " --headless --seed 5 " + data + " --script " + Quote(file) + " --state-json", false);
        EXPECT_EQ(r.exitCode, expectedExit) << r.output;
        auto start = r.output.find('{');
        return start == std::string::npos ? nlohmann::json()
                                          : nlohmann::json::parse(r.output.substr(start), nullptr, false);
    }
};

TEST_F(HeadlessDriver, AFreshSaveShowsANewGame) {
    auto state = Script("wait 1\n");
    EXPECT_EQ(state["goldCount"], "0.00");
    EXPECT_EQ(state["bugCount"], "0.00");
    EXPECT_EQ(state["curPhoneId"], 1);
    EXPECT_EQ(state["playerDataList"].size(), 7u);
    EXPECT_EQ(state["board"]["playerList"].size(), 0u);
    // Only a lower bound, enough to show that physics really ran during the one-second wait.
    EXPECT_GT(state["physicsSteps"].get<int>(), 40);
}

TEST_F(HeadlessDriver, TapsPayAtTheWallsAndTheSaveKeepsThem) {
    auto state = Script("wait 0.5\ntap 10\nwait 8\nquit\n");
    EXPECT_EQ(state["bugCount"], "10.00");
    EXPECT_EQ(state["board"]["bugPlayCount"], 0);
    EXPECT_EQ(state["board"]["bugPlayPoolCount"], 10);
    // Reads the save in a new process, which proves the amount reached the disk. The state's
    // `bugCount` is stored under the key diamondCount.
    auto saved = Prefs("get diamondCount", false);
    EXPECT_EQ(saved.exitCode, 0);
    EXPECT_EQ(saved.output, "10.00\n");
}

TEST_F(HeadlessDriver, AbsencesOpenTheOfflineScreenFromTenMinutes) {
    // 599 and 600 sit on either side of the threshold, and 18000 is five hours. The three runs
    // share one save, so later ones start from what earlier ones left.
    for (int seconds : {599, 600, 18000}) {
        auto state =
            Script("wait 1\nfocus lost\npause\nwait " + std::to_string(seconds) + "\nresume\nfocus gained\n");
        EXPECT_EQ(state["offline"]["lastCheckElapsed"], seconds);
        EXPECT_EQ(state["offline"]["offlineScreenRequested"], seconds >= 600) << seconds;
    }
}

TEST_F(HeadlessDriver, UnlockedEmployeesFlyStrikeAndEarn) {
    // Seeding the keys before the run is what puts one player on the board, where a fresh save has
    // none.
    ASSERT_EQ(Prefs("set playOpen2 int 1").exitCode, 0);
    ASSERT_EQ(Prefs("set playerLevel2 int 12").exitCode, 0);
    auto state = Script("wait 60\n");
    ASSERT_EQ(state["board"]["playerList"].size(), 1u);
    EXPECT_EQ(state["board"]["playerList"][0]["playerType"], "Programmer");
    EXPECT_NE(state["goldCount"], "0.00");
    EXPECT_EQ(state["bugDataList"][1]["isOpen"], true);  // RunTime bugs were knocked out
}

TEST(HeadlessDriverRuns, TheSameSeedAndScriptGiveTheSameState) {
    // Each run gets its own directory, so the second cannot start from the first one's save. The
    // result is the text of the dumped state.
    auto run = [](const TempDir& dir) {
        std::string data = " --data-dir " + Quote(dir.path() / "save");
        RunCommand(Mirevo() + data + " prefs set playOpen2 int 1");
        RunCommand(Mirevo() + data + " prefs set playOpen3 int 1");
        std::filesystem::path script = dir / "script.txt";
        std::ofstream(script) << "wait 2\ntap 5\nwait 10\ndump " << (dir / "state.json").string() << "\n";
        RunCommand(Mirevo() + " --headless --seed 11" + data + " --script " + Quote(script));
        std::ifstream in(dir / "state.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    TempDir a;
    TempDir b;
    std::string first = run(a);
    // Without this check, two runs that both failed to write a dump would compare equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run(b));
}

TEST_F(HeadlessDriver, AScriptLineThatDoesNotReadStopsWithItsNumber) {
    std::filesystem::path file = dir / "bad.txt";
    std::ofstream(file) << "wait 1\n# fine\ntap 2\njump 3\n";
    auto r = RunCommand(Mirevo() + " --headless " + data + " --script " + Quote(file));
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("line 4"), std::string::npos) << r.output;
}

TEST_F(HeadlessDriver, ScreenshotsAreWrittenAtTheAskedSize) {
    std::filesystem::path shot = dir / "board.png";
    std::filesystem::path file = dir / "shot.txt";
    std::ofstream(file) << "wait 1\ntap 3\nwait 0.2\nscreenshot " << shot.string() << "\n";
    auto r = RunCommand(Mirevo() + " --headless --size 1080x2340 " + data + " --script " + Quote(file));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream png(shot, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type at 4 bytes
    // each, so width lies at offset 16 and height at 20. 24 bytes cover both.
    char header[24] = {};
    png.read(header, sizeof header);
    ASSERT_TRUE(png);
    // Joins four big-endian bytes: 00 00 04 38 gives 1080. The unsigned casts stop bytes above
    // 0x7F from sign-extending and spoiling the higher bits.
    auto be32 = [&](int at) {
        return (static_cast<unsigned char>(header[at]) << 24) |
               (static_cast<unsigned char>(header[at + 1]) << 16) |
               (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
    };
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
    EXPECT_EQ(be32(16), 1080u);
    EXPECT_EQ(be32(20), 2340u);
}

TEST_F(HeadlessDriver, PrefsEditsWhatTheStoreHoldsAndRefusesTheRest) {
    EXPECT_EQ(Prefs("set coinCount string 1.5K").exitCode, 0);
    EXPECT_NE(Prefs("set playOpen2 int lots").exitCode, 0);
    // 99999999999 does not fit in 32 bits, so the command has to refuse it rather than store a
    // truncated number.
    EXPECT_NE(Prefs("set x int 99999999999").exitCode, 0);
    auto list = Prefs("list");
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_NE(list.output.find("coinCount\tstring\t1.5K"), std::string::npos) << list.output;
    // The edited text comes back through the game as `goldCount`, showing that coinCount is the
    // key behind it.
    auto state = Script("wait 0.1\n");
    EXPECT_EQ(state["goldCount"], "1.5K");
}

TEST_F(HeadlessDriver, AKilledGameLeavesAReadableSave) {
    ASSERT_EQ(Prefs("set playOpen2 int 1").exitCode, 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Asking for 100000 seconds keeps the child running until the signal arrives. If exec fails,
    // `_exit` ends the copy at once, without running the test program's own exit handlers, and the
    // WIFSIGNALED check below then fails.
    if (child == 0) {
        std::string save = (dir.path() / "save").string();
        ::execl(MIREVO_BINARY, MIREVO_BINARY, "--headless", "--data-dir", save.c_str(), "--seconds", "100000",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::kill(child, SIGKILL);
    // Reaping the child first ensures it is gone before the save is opened again.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";

    auto list = Prefs("list");
    EXPECT_EQ(list.exitCode, 0) << list.output;
    EXPECT_NE(list.output.find("coinCount\tstring\t"), std::string::npos) << list.output;
    EXPECT_EQ(list.output.find("unreadable"), std::string::npos);
    // Neither the listing nor a file name may contain "unreadable", so a save that was set aside
    // under such a name also fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "save")) {
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos);
    }
}

}  // namespace
}  // namespace mirevo
