/*
 * Starts the built game in a window on a virtual X server, clicks a button through xdotool and
 * judges the outcome from two screenshots that the game's own script takes. The fixture owns both
 * child processes: SetUp forks the server and waits for its socket, the test forks the game, and
 * TearDown kills what is still running. Test and game meet only through files, the exit status and
 * the X display, so the test polls with deadlines to know how far the game has got.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

#include "tests/e2e/ProcessRunner.h"
#include "tests/support/TempDir.h"

namespace mirevo {
namespace {

using testing::RunCommand;
using testing::TempDir;

bool OnPath(const char* tool) {
    std::string command = "command -v ";
    command += tool;
    command += " >/dev/null";
    return RunCommand(command).exitCode == 0;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // One more check after the deadline, so a condition that came true during the last sleep still
    // counts.
    return done();
}

/// The colour of one pixel of a PNG, as 0xRRGGBB.
uint32_t PixelAt(const std::filesystem::path& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (loaded == nullptr) {
        // Cannot be mistaken for a pixel that was read, since those are masked to 24 bits.
        return 0xFFFFFFFFu;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // The pitch is in bytes and may include padding, so a quarter of it is the row stride in
    // pixels. At a pitch of 2160, the point (360, 555) is element 555 * 540 + 360 = 300060.
    uint32_t pixel = static_cast<uint32_t*>(rgb->pixels)[y * (rgb->pitch / 4) + x] & 0xFFFFFF;
    SDL_FreeSurface(rgb);
    return pixel;
}

bool Golden(uint32_t rgb) {
    int r = (rgb >> 16) & 0xFF;
    int g = (rgb >> 8) & 0xFF;
    int b = rgb & 0xFF;
    return r > 200 && g > 150 && b < 120;
}

/// A real X server of our own for the window, and the game in it.
class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) {
            GTEST_SKIP() << "Xvfb and xdotool are needed (tools/install-deps.sh installs them)";
        }
        // Display numbers 50 to 249, taken from the process id so that parallel runs rarely
        // collide: pid 1234 gives :84.
        int number = 50 + ::getpid() % 200;
        char name[16];
        std::snprintf(name, sizeof name, ":%d", number);
        display = name;
        xvfb = ::fork();
        if (xvfb == 0) {
            ::execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "720x1280x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        char socketName[64];
        std::snprintf(socketName, sizeof socketName, "/tmp/.X11-unix/X%d", number);
        std::filesystem::path socket = socketName;
        // The socket file appears once the server is up. Starting the game earlier would leave it
        // without a display.
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(socket); }, std::chrono::seconds(10)));
    }
    // Runs after a skipped or failed SetUp too. The pid checks matter: kill(-1, ...) would signal
    // every process the user may signal. The game goes first, while its display still exists.
    void TearDown() override {
        if (game > 0) {
            ::kill(game, SIGKILL);
            ::waitpid(game, nullptr, 0);
        }
        if (xvfb > 0) {
            ::kill(xvfb, SIGTERM);
            ::waitpid(xvfb, nullptr, 0);
        }
    }
    std::string X(const std::string& command) {
        std::string line = "DISPLAY=";
        line += display;
        line += ' ';
        line += command;
        return line;
    }

    TempDir dir;
    std::string display;
    pid_t xvfb = -1;
    pid_t game = -1;
};

TEST_F(RealWindow, APlayerClosesTheMessageBoxWithItsButton) {
    std::filesystem::path before = dir / "before.png";
    std::filesystem::path after = dir / "after.png";
    std::filesystem::path script = dir / "script.txt";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the game starts. The click has to land during the "wait 10".
    std::ofstream(script) << "wait 1\nshow messageBoxUI\nwait 1\nscreenshot " << before.string()
                          << "\nwait 10\nscreenshot " << after.string() << "\nquit\n";
    std::string save = (dir.path() / "save").string();
    std::string scriptArg = script.string();
    game = ::fork();
    if (game == 0) {
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The X and GL drivers keep caches to the end of the process; the game's own memory is checked
        // by the headless runs.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        ::execl(MIREVO_BINARY, MIREVO_BINARY, "--data-dir", save.c_str(), "--script", scriptArg.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(before); }, std::chrono::seconds(30)));
    // The confirm button of the box on a 540 × 960 window, found in the box's layout.
    constexpr int kOkX = 360;
    constexpr int kOkY = 555;
    EXPECT_TRUE(Golden(PixelAt(before, kOkX, kOkY))) << std::hex << PixelAt(before, kOkX, kOkY);

    auto found = RunCommand(X("xdotool search --sync --name Mirevo"));
    ASSERT_EQ(found.exitCode, 0) << found.output;
    // One window id per line; the first is used. Without a newline, npos keeps the whole text.
    std::string window = found.output.substr(0, found.output.find('\n'));
    auto click = RunCommand(X("xdotool mousemove --window " + window + " " + std::to_string(kOkX) + " " +
                              std::to_string(kOkY) + " click 1"));
    ASSERT_EQ(click.exitCode, 0) << click.output;

    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(after); }, std::chrono::seconds(30)));
    int status = 0;
    // WNOHANG returns 0 while the game runs and its pid once it has ended, so the successful poll
    // also reaps it.
    ASSERT_TRUE(WaitFor([&] { return ::waitpid(game, &status, WNOHANG) == game; }, std::chrono::seconds(20)));
    // The pid is reaped and may be reused, so TearDown must not signal it.
    game = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(Golden(PixelAt(after, kOkX, kOkY))) << "the box is still open";
}

}  // namespace
}  // namespace mirevo
