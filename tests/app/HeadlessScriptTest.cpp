/*
 * Checks the parser that turns headless script text into a list of steps. One test feeds it a
 * valid script using every kind of step and inspects the resulting fields; the other feeds it
 * malformed scripts and looks for the failing line's number in the error. Neither test runs a
 * step.
 */
#include <gtest/gtest.h>

#include "app/HeadlessScript.h"

namespace {

using Kind = ScriptStep::Kind;

TEST(HeadlessScript, ReadsEveryStepAndSkipsCommentsAndBlankLines) {
    ParsedScript s = ParseHeadlessScript(
        "# start\n"
        "wait 1.5\n"
        "\n"
        "tap\n"
        "tap 3   # three taps\n"
        "focus lost\n"
        "focus gained\n"
        "pause\n"
        "resume\n"
        "screenshot out/a.png\n"
        "dump s.json\n"
        "click Canvas/MessageBox/Ok\n"
        "press Canvas/List/Row1/Buy\n"
        "release Canvas/List/Row1/Buy\n"
        "type Canvas/Gift/Input  ABC 123 \n"
        "show messageBoxUI\n"
        "hide loadingPanel\n"
        "quit");
    ASSERT_TRUE(s.ok()) << s.error;
    std::vector<Kind> kinds;
    for (const auto& step : s.steps) {
        kinds.push_back(step.kind);
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Wait, Kind::Tap, Kind::Tap, Kind::FocusLost, Kind::FocusGained,
                                        Kind::Pause, Kind::Resume, Kind::Screenshot, Kind::Dump, Kind::Click,
                                        Kind::Press, Kind::Release, Kind::Type, Kind::Show, Kind::Hide,
                                        Kind::Quit}));
    EXPECT_DOUBLE_EQ(s.steps[0].seconds, 1.5);
    EXPECT_EQ(s.steps[0].line, 2);
    // A bare "tap" means one tap.
    EXPECT_EQ(s.steps[1].count, 1);
    EXPECT_EQ(s.steps[2].count, 3);
    EXPECT_EQ(s.steps[7].path, "out/a.png");
    EXPECT_EQ(s.steps[9].path, "Canvas/MessageBox/Ok");
    EXPECT_EQ(s.steps[12].path, "Canvas/Gift/Input");
    // The blanks around the typed text are dropped, but the one inside it stays.
    EXPECT_EQ(s.steps[12].text, "ABC 123");
    EXPECT_EQ(s.steps[13].path, "messageBoxUI");
}

TEST(HeadlessScript, StopsAtTheFirstLineItCannotReadWithItsNumber) {
    const std::pair<const char*, int> cases[] = {
        {"wait\n", 1},
        {"wait -1\n", 1},
        {"wait 1\nwait soon\n", 2},
        {"tap 0\n", 1},
        {"tap 2 3\n", 1},
        {"focus\n", 1},
        {"focus away\n", 1},
        {"pause now\n", 1},
        {"screenshot\n", 1},
        {"jump 3\n", 1},
        {"click\n", 1},
        {"type Canvas/Input\n", 1},
        {"wait 1\n\n# c\nquit 2\n", 4},
        {"wait nan\n", 1},
        {"wait inf\n", 1},
    };
    for (const auto& [text, line] : cases) {
        ParsedScript s = ParseHeadlessScript(text);
        EXPECT_FALSE(s.ok()) << text;
        EXPECT_NE(s.error.find("line " + std::to_string(line) + ":"), std::string::npos)
            << text << " → " << s.error;
    }
}

}  // namespace
