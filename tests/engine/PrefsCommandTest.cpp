/*
 * Runs RunPrefsCommand against a real PreferenceStore in a temporary directory and checks its exit
 * code, both output streams and the contents it leaves behind. One table holds the cases, and a
 * single parameterised test body serves them. For each case the fixture opens a fresh store and
 * seeds three values, the body runs the arguments, and a second run of the command with list shows
 * what the store holds afterwards. That last step makes a refused command prove that it changed
 * nothing.
 */
#include "engine/prefs/PrefsCommand.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace mirevo {
namespace {

namespace fs = std::filesystem;

// One command line with what is expected of it; the comparison with the store afterwards applies
// to failing commands as well.
struct CommandCase {
    // Becomes the test's suffix through the lambda that closes the table, so googletest needs it
    // to be unique and made of letters, digits or underscores.
    const char* name;
    std::vector<std::string> args;
    // 0 when the command did its work, 1 when a well-formed command is refused or its key is
    // absent, 2 when the sub-command or the number of arguments is wrong. An unknown type such as
    // bool counts as 1.
    int exitCode;
    // Compared exactly, final newline included; successful set and delete cases expect it to be
    // empty.
    std::string out;
    /// A part of the message; empty means nothing may be written to err.
    std::string errPart;
    /// `list` afterwards; empty means the store is unchanged.
    std::string listAfter;
};

// The exact list output for the values SetUp stores: key, type and value split by tabs, sorted by
// key. Change the two together, since cases with an empty listAfter are compared with this text.
const std::string kSeeded =
    "coinCount\tstring\t1.5K\n"
    "musicVolume\tfloat\t0.5\n"
    "skillPoint\tint\t3\n";

class PrefsCommandTest : public ::testing::TestWithParam<CommandCase> {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the path has to be a writable string
        // and is copied to dir_ after the call.
        std::string pattern = (fs::temp_directory_path() / "mirevo-prefscmd-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        log_.SilenceConsole();
        store_ = std::make_unique<PreferenceStore>(log_);
        ASSERT_TRUE(store_->Open(dir_ / "prefs.db"));
        store_->SetString("coinCount", "1.5K");
        store_->SetFloat("musicVolume", 0.5f);
        store_->SetInt("skillPoint", 3);
    }

    void TearDown() override {
        // The store is destroyed before its directory is deleted, so the database is not removed
        // from under a live object.
        store_.reset();
        // With an error_code remove_all reports failure instead of throwing, so a failed clean-up
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Reads the store through the command itself, with streams of its own so that the output under
    // test stays separate.
    std::string List() {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunPrefsCommand(*store_, {"list"}, out, err), 0);
        return out.str();
    }

    fs::path dir_;
    Log log_;
    // Declared after log_, which its constructor takes, so the log outlives the store.
    std::unique_ptr<PreferenceStore> store_;
};

TEST_P(PrefsCommandTest, Runs) {
    const CommandCase& c = GetParam();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunPrefsCommand(*store_, c.args, out, err), c.exitCode);
    EXPECT_EQ(out.str(), c.out);
    // No expected message means strict silence, while an expected one is looked up as a substring
    // so that the rest of the wording may change.
    if (c.errPart.empty()) {
        EXPECT_EQ(err.str(), "");
    } else {
        EXPECT_NE(err.str().find(c.errPart), std::string::npos) << err.str();
    }
    EXPECT_EQ(List(), c.listAfter.empty() ? kSeeded : c.listAfter);
}

// The number cases sit on the edges of the types: -2147483648 is the smallest 32-bit int and
// accepted, 2147483648 is one past the largest and refused; 3.4028235e38 is the largest float,
// 1e39 is out of range. Storing 0.1 must list as 0.1, not as the longer digits of the nearest
// float. A new key lands in sorted place: curPhone between coinCount and musicVolume.
INSTANTIATE_TEST_SUITE_P(
    PrefsCommand, PrefsCommandTest,
    ::testing::Values(
        CommandCase{"ListIsSortedAndTyped", {"list"}, 0, kSeeded, "", ""},
        CommandCase{"GetInt", {"get", "skillPoint"}, 0, "3\n", "", ""},
        CommandCase{"GetFloat", {"get", "musicVolume"}, 0, "0.5\n", "", ""},
        CommandCase{"GetString", {"get", "coinCount"}, 0, "1.5K\n", "", ""},
        CommandCase{"GetAbsent", {"get", "curPhone"}, 1, "", "curPhone", ""},
        CommandCase{"SetSmallestInt",
                    {"set", "curPhone", "int", "-2147483648"},
                    0,
                    "",
                    "",
                    "coinCount\tstring\t1.5K\ncurPhone\tint\t-2147483648\n"
                    "musicVolume\tfloat\t0.5\nskillPoint\tint\t3\n"},
        CommandCase{"SetFloatPrintsShortestRoundTrip",
                    {"set", "musicVolume", "float", "0.1"},
                    0,
                    "",
                    "",
                    "coinCount\tstring\t1.5K\nmusicVolume\tfloat\t0.1\nskillPoint\tint\t3\n"},
        CommandCase{"SetLargestFloat",
                    {"set", "musicVolume", "float", "3.4028235e38"},
                    0,
                    "",
                    "",
                    "coinCount\tstring\t1.5K\nmusicVolume\tfloat\t3.4028235e+38\nskillPoint\tint\t3\n"},
        CommandCase{"SetReplacesType",
                    {"set", "skillPoint", "string", "h\xc3\xa9llo"},
                    0,
                    "",
                    "",
                    "coinCount\tstring\t1.5K\nmusicVolume\tfloat\t0.5\nskillPoint\tstring\th\xc3\xa9llo\n"},
        CommandCase{"SetEmptyString",
                    {"set", "coinCount", "string", ""},
                    0,
                    "",
                    "",
                    "coinCount\tstring\t\nmusicVolume\tfloat\t0.5\nskillPoint\tint\t3\n"},
        CommandCase{"IntTooLarge", {"set", "skillPoint", "int", "2147483648"}, 1, "", "32-bit", ""},
        CommandCase{"IntWithTrailingText", {"set", "skillPoint", "int", "12abc"}, 1, "", "whole decimal", ""},
        CommandCase{"IntWithPlusSign", {"set", "skillPoint", "int", "+5"}, 1, "", "whole decimal", ""},
        CommandCase{"IntWithSpace", {"set", "skillPoint", "int", " 5"}, 1, "", "whole decimal", ""},
        CommandCase{"IntHex", {"set", "skillPoint", "int", "0x10"}, 1, "", "whole decimal", ""},
        CommandCase{"IntFraction", {"set", "skillPoint", "int", "1.0"}, 1, "", "whole decimal", ""},
        CommandCase{"IntEmpty", {"set", "skillPoint", "int", ""}, 1, "", "whole decimal", ""},
        CommandCase{"FloatOverflow", {"set", "musicVolume", "float", "1e39"}, 1, "", "range", ""},
        CommandCase{"FloatNan", {"set", "musicVolume", "float", "nan"}, 1, "", "finite", ""},
        CommandCase{"FloatInfinity", {"set", "musicVolume", "float", "-inf"}, 1, "", "finite", ""},
        CommandCase{"FloatHalfParsed", {"set", "musicVolume", "float", "1e"}, 1, "", "not a decimal", ""},
        CommandCase{"FloatEmpty", {"set", "musicVolume", "float", ""}, 1, "", "not a decimal", ""},
        CommandCase{"StringNotUtf8", {"set", "coinCount", "string", "\xff"}, 1, "", "UTF-8", ""},
        CommandCase{"EmptyKey", {"set", "", "int", "1"}, 1, "", "key", ""},
        CommandCase{"UnknownType", {"set", "skillPoint", "bool", "1"}, 1, "", "bool", ""},
        CommandCase{
            "Delete", {"delete", "coinCount"}, 0, "", "", "musicVolume\tfloat\t0.5\nskillPoint\tint\t3\n"},
        CommandCase{"DeleteAbsent", {"delete", "curPhone"}, 1, "", "curPhone", ""},
        CommandCase{"NoSubCommand", {}, 2, "", "usage", ""},
        CommandCase{"UnknownSubCommand", {"dump"}, 2, "", "usage", ""},
        CommandCase{"ListWithArgument", {"list", "x"}, 2, "", "usage", ""},
        CommandCase{"GetWithoutKey", {"get"}, 2, "", "usage", ""},
        CommandCase{"SetWithoutValue", {"set", "skillPoint", "int"}, 2, "", "usage", ""},
        CommandCase{"DeleteTwoKeys", {"delete", "a", "b"}, 2, "", "usage", ""}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirevo
