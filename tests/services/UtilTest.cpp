/*
 * Tests a set of static helpers for object creation, lists, text parsing, hashing, time, dates,
 * permissions and links. Helpers that need an engine run in a fixture whose device is a recording
 * platform and whose clock can be set by hand, so a test arranges device, clock or files, calls
 * the helper, and then inspects the result, the device's records and the log. Helpers that are
 * plain functions are tested without the fixture, mostly from tables of inputs and expected
 * results. Refused input is expected to give an empty or false result, and in many cases a log
 * line as well.
 */
#include "services/Util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/settings/Settings.h"
#include "services/TavoToast.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/support/TestEngine.h"

namespace mirevo {
namespace {

using testing::RecordingPlatform;
using testing::TempDir;
using testing::TestEngine;

/// Pins the process's time zone for one test, so local-time conversions have known answers.
class ScopedTimeZone {
public:
    // The old value is copied into a string because the pointer from getenv may become invalid
    // once setenv runs. tzset then makes the C library pick up the new zone.
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    // A variable that was unset before is removed again instead of being set to an empty text,
    // which would be a different state.
    ~ScopedTimeZone() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

class UtilTest : public ::testing::Test {
protected:
    // Only the lines the helpers write count.
    void SetUp() override { t.log().Clear(); }

    // Takes local calendar fields and stops the clock there until a test moves it. The noon
    // default keeps tests that care only about the date away from midnight.
    void SetToday(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        e.wallClock().SetManual(WallClock::FromLocal({year, month, day, hour, minute, second}));
    }
    // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file closed before a helper opens it.
    void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // The order of these three members matters: the reference is taken while the pointer still
    // owns the platform, and the pointer is then moved into the engine. The object keeps its
    // address, so the reference goes on working after the move.
    std::unique_ptr<RecordingPlatform> owned = std::make_unique<RecordingPlatform>();
    RecordingPlatform& device = *owned;
    TestEngine t{std::move(owned)};
    Engine& e = t.engine();
    Scene& scene = e.CreateScene("Game");
};

/// Notes where its object stood when it woke.
class Placement : public Component {
public:
    void Awake() override {
        ++awakeCount;
        positionAtAwake = gameObject().localPosition();
        scaleAtAwake = gameObject().localScale();
        parentAtAwake = gameObject().parent();
    }
    int awakeCount = 0;
    // Starts at a position that neither the template nor the placement uses, so an Awake that did
    // not run cannot pass for one that ran at the origin.
    Vec3 positionAtAwake{-1, -1, -1};
    Vec3 scaleAtAwake;
    SceneObject* parentAtAwake = nullptr;
};

class Other : public Component {};

// The root gets a position, scale and rotation unlike the values expected of a created item, so a
// test can see which of them are reset.
ObjectTemplate PlacedTemplate() {
    return ObjectTemplate("Row", [](SceneObject& root) {
        root.SetLocalPosition({5, 6, 7});
        root.SetLocalScale({3, 3, 3});
        root.SetLocalRotation(30);
        root.AddComponent<Placement>();
    });
}

TEST_F(UtilTest, CreateItemParentsAPlacedActiveCopyThatWakesOnlyOncePlaced) {
    SceneObject& parent = scene.CreateObject("Grid");
    // The parent is moved, scaled and turned so that local and world values differ. With local
    // position zero the copy stands at the parent's (10, 20, 0). Its world rotation stays at 30,
    // which under a parent turned by 90 means a local rotation of -60.
    parent.SetPosition({10, 20, 0});
    parent.SetLocalScale({2, 2, 2});
    parent.SetLocalRotation(90);
    ObjectTemplate row = PlacedTemplate();

    Placement* first = Util::CreateItem<Placement>(e, row, &parent);
    Placement* second = Util::CreateItem<Placement>(e, row, &parent);

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(&first->gameObject(), &second->gameObject());
    SceneObject& copy = first->gameObject();
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(parent.childCount(), 2u);
    EXPECT_EQ(copy.localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(copy.localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(copy.position(), (Vec3{10, 20, 0}));
    // The move under the parent kept the copy's world rotation.
    EXPECT_FLOAT_EQ(copy.rotation(), 30);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(first->awakeCount, 1);
    // Awake already sees the reset position and scale and the new parent, so components may rely
    // on their placement when they wake.
    EXPECT_EQ(first->positionAtAwake, (Vec3{0, 0, 0}));
    EXPECT_EQ(first->scaleAtAwake, (Vec3{1, 1, 1}));
    EXPECT_EQ(first->parentAtAwake, &parent);
}

TEST_F(UtilTest, CreateItemWithoutParentMakesARootOfTheActiveScene) {
    Placement* item = Util::CreateItem<Placement>(e, PlacedTemplate());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->gameObject().parent(), nullptr);
    EXPECT_EQ(&item->gameObject().scene(), &scene);
    EXPECT_EQ(scene.Find("Row"), &item->gameObject());
    EXPECT_EQ(item->gameObject().localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(UtilTest, CreateItemGivesNoneForAnEmptyTemplateOrAMissingComponent) {
    SceneObject& parent = scene.CreateObject("Grid");
    // An empty template yields null and adds no child. The second failure is of another kind: the
    // template is valid but has no component of the requested type. The log count covers both.
    EXPECT_EQ(Util::CreateItem<Placement>(e, ObjectTemplate(), &parent), nullptr);
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_EQ(Util::CreateItem<Other>(e, PlacedTemplate(), &parent), nullptr);
    EXPECT_EQ(t.log().Count("CreateItem"), 2);
}

TEST_F(UtilTest, GetRandomValueInArrayDrawsEveryElementAndNothingElse) {
    const std::vector<int> values{4, 8, 15};
    std::vector<int> seen(3, 0);
    // 300 draws over three elements average 100 each. The standard deviation is about 8, so the
    // floor of 60 lies nearly five deviations below and chance alone should hardly ever reach it.
    for (int i = 0; i < 300; ++i) {
        int v = Util::GetRandomValueInArray(e, values);
        auto at = std::find(values.begin(), values.end(), v);
        ASSERT_NE(at, values.end()) << v;
        ++seen[static_cast<size_t>(at - values.begin())];
    }
    for (int count : seen) {
        EXPECT_GT(count, 60);
    }
    // With nothing to draw from, the result is a default-constructed value, here an empty string,
    // and the call is logged.
    EXPECT_EQ(Util::GetRandomValueInArray(e, std::vector<std::string>{}), "");
    EXPECT_TRUE(t.log().Contains("GetRandomValueInArray"));
}

TEST_F(UtilTest, IsTExistTListFindsLiveObjectsOnly) {
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B");
    SceneObject& gone = scene.CreateObject("Gone");
    std::vector<Handle<SceneObject>> list{&a, &gone};
    // Taken while the object is alive, so it later refers to the same destroyed object as the
    // list's second entry. The lookup must still fail, because equality with a dead entry does not
    // count as existing.
    Handle<SceneObject> goneHandle = &gone;
    gone.Destroy();
    e.Frame(0.1);

    EXPECT_TRUE(Util::IsTExistTList(Handle<SceneObject>(&a), list));
    EXPECT_FALSE(Util::IsTExistTList(Handle<SceneObject>(&b), list));
    EXPECT_FALSE(Util::IsTExistTList(goneHandle, list));
    EXPECT_FALSE(Util::IsTExistTList(Handle<SceneObject>(), list));
    EXPECT_FALSE(Util::IsTExistTList(Handle<SceneObject>(&a), std::vector<Handle<SceneObject>>{}));
    std::vector<SceneObject*> pointers{&a, nullptr};
    // The list does contain a null pointer, yet a search for null reports false.
    EXPECT_FALSE(Util::IsTExistTList(static_cast<SceneObject*>(nullptr), pointers));
    EXPECT_TRUE(Util::IsTExistTList(&a, pointers));
}

TEST(UtilInts, IsIntExistArrayAndList) {
    const int array[] = {3, -1, 7};
    const std::vector<int> list{3, -1, 7};
    for (int val : {3, -1, 7}) {
        EXPECT_TRUE(Util::IsIntExistArray(val, array)) << val;
        EXPECT_TRUE(Util::IsIntExistIntList(val, list)) << val;
    }
    EXPECT_FALSE(Util::IsIntExistArray(0, array));
    EXPECT_FALSE(Util::IsIntExistIntList(0, list));
    // An empty sequence contains nothing, not even zero, the default value of an int.
    EXPECT_FALSE(Util::IsIntExistArray(0, {}));
    EXPECT_FALSE(Util::IsIntExistIntList(0, {}));
}

struct SplitCase {
    const char* text;
    char sign;
    // Holds no value when the whole text must be refused; one bad piece discards the good ones
    // too.
    std::optional<std::vector<int>> expected;
};

TEST(UtilInts, ConventString2IntBySplitSignReadsEveryPieceOrNothing) {
    // Spaces around a piece and a single sign are accepted, so " 7 | -8 |+9" gives 7, -8, 9. An
    // empty piece is an error, which rules out "1,,2", a trailing separator and the empty text.
    // 2147483648 is one above the largest int and is refused, not wrapped. A space between sign
    // and digits is refused as well.
    const SplitCase cases[] = {
        {"1,2,3", ',', std::vector<int>{1, 2, 3}},
        {" 7 | -8 |+9", '|', std::vector<int>{7, -8, 9}},
        {"42", ',', std::vector<int>{42}},
        {"2147483647;-2147483648", ';', std::vector<int>{2147483647, -2147483648}},
        {"1,,2", ',', std::nullopt},
        {"1,2,", ',', std::nullopt},
        {"", ',', std::nullopt},
        {"2147483648", ',', std::nullopt},
        {"1.5", ',', std::nullopt},
        {"12a", ',', std::nullopt},
        {"+-3", ',', std::nullopt},
        {"- 3", ',', std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::ConventString2IntBySplitSign(c.text, c.sign), c.expected) << '"' << c.text << '"';
    }
}

TEST(UtilInts, ConventStringList2IntListReadsEveryTextOrNothing) {
    EXPECT_EQ(Util::ConventStringList2IntList(std::vector<std::string>{"4", " -5", "+6 "}),
              (std::vector<int>{4, -5, 6}));
    // An empty list succeeds with an empty result, whereas a list holding an empty text fails.
    EXPECT_EQ(Util::ConventStringList2IntList({}), std::vector<int>{});
    EXPECT_EQ(Util::ConventStringList2IntList(std::vector<std::string>{"4", ""}), std::nullopt);
    EXPECT_EQ(Util::ConventStringList2IntList(std::vector<std::string>{"x"}), std::nullopt);
}

TEST(UtilText, String2MapKeepsTheFirstTwoTrimmedPiecesOfLinesWithAnEqualsSign) {
    // "a=b=c" splits into three pieces and the third is dropped. The later line for "a" replaces
    // the earlier value, and the lone "=" yields an empty key with an empty value. Trimming also
    // covers the ideographic space U+3000 and the no-break space U+00A0.
    std::vector<std::string> lines{
        "  title =  Bug Tapper  ",      "a=b=c", "no equals sign", "a = replaced",
        "\u3000名字\u00a0=\u3000员工 ", "=",
    };
    Util::TextMap map = Util::String2Map(lines);
    EXPECT_EQ(map, (Util::TextMap{{"title", "Bug Tapper"}, {"a", "replaced"}, {"名字", "员工"}, {"", ""}}));
    // Parsed alone, because in the list above the value "b" is overwritten by the later line.
    EXPECT_EQ(Util::String2Map(std::vector<std::string>{"a=b=c"}).at("a"), "b");
}

TEST(UtilText, GetDicFromTextSplitsAtCarriageReturnsAndLineFeeds) {
    TempDir assets;
    std::filesystem::create_directories(assets / "texts");
    // The file mixes CR LF, a doubled CR and a bare LF. The empty lines this produces have no
    // equals sign and drop out just like the note, without a log entry.
    std::ofstream(assets / "texts" / "Names.txt", std::ios::binary)
        << "one = 1\r\ntwo=2\r\rthree = 3\nnote without value\r\n";
    // The assets directory is the temporary folder, so "texts/Names" finds Names.txt there; the
    // caller leaves the extension out. The folder is declared first and therefore outlives the
    // engine.
    Engine engine(EngineConfig{.assetsDir = assets.path()});
    engine.log().SilenceConsole();
    auto log = testing::LogCapture::AttachTo(engine.log());

    EXPECT_EQ(Util::GetDicFromText(engine, "texts/Names"),
              (Util::TextMap{{"one", "1"}, {"two", "2"}, {"three", "3"}}));
    EXPECT_TRUE(log->lines().empty());
    EXPECT_TRUE(Util::GetDicFromText(engine, "texts/Missing").empty());
    EXPECT_TRUE(log->Contains("texts/Missing"));
}

TEST_F(UtilTest, GetMD5HashFromFileHashesTheBytesInLowerCaseHex) {
    struct Case {
        std::string bytes;
        const char* md5;
    };
    // An empty file has a real hash, that of zero bytes, so its result differs from the empty
    // string returned for a file that cannot be read.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        // Longer than one read buffer.
        {std::string(1'000'000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& c : cases) {
        WriteFile(t.dir() / "file.bin", c.bytes);
        EXPECT_EQ(Util::GetMD5HashFromFile(e, t.dir() / "file.bin"), c.md5) << c.bytes.size();
    }
    EXPECT_TRUE(t.log().lines().empty());
}

TEST_F(UtilTest, GetMD5HashFromFileOfAMissingFileOrAFolderIsEmptyAndLogged) {
    EXPECT_EQ(Util::GetMD5HashFromFile(e, t.dir() / "absent.txt"), "");
    ASSERT_EQ(t.log().lines().size(), 1u);
    EXPECT_EQ(t.log().lines()[0].level, spdlog::level::err);
    EXPECT_TRUE(t.log().Contains("absent.txt"));
    EXPECT_TRUE(t.log().Contains("No such file or directory"));

    // A folder exists but cannot be hashed as a file, so it ends like the missing file: an empty
    // result and one more log entry.
    EXPECT_EQ(Util::GetMD5HashFromFile(e, t.dir().path()), "");
    EXPECT_EQ(t.log().Count("GetMD5HashFromFile"), 2);
}

TEST(UtilTime, NumFormattingPadsToTwoDigitsAfterTheSign) {
    // The width counts digits only, so the zero goes between sign and digit: -5 becomes "-05". The
    // smallest 64-bit value has no positive counterpart, so simply negating it before formatting
    // would overflow.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00"},
        {5, "05"},
        {42, "42"},
        {123, "123"},
        {-5, "-05"},
        {-123, "-123"},
        {INT64_MIN, "-9223372036854775808"},
    };
    for (auto [num, text] : cases) {
        EXPECT_EQ(Util::NumFormatting(num), text) << num;
    }
}

TEST(UtilTime, TimeTextsSwitchToTheHourFormAt3600Seconds) {
    struct Case {
        int64_t sec;
        const char* clock;
        const char* cn;
        const char* en;
    };
    // 3599 is the last value without an hour part. 3723 splits into 3600 + 2 * 60 + 3, so one
    // hour, two minutes, three seconds. Hours do not roll over into days: 360000 gives 100 hours.
    // Only the clock form pads its numbers.
    const Case cases[] = {
        {0, "00:00", "0分 0秒", "0m 0s"},
        {59, "00:59", "0分 59秒", "0m 59s"},
        {180, "03:00", "3分 0秒", "3m 0s"},
        {3599, "59:59", "59分 59秒", "59m 59s"},
        {3600, "01:00:00", "1小时 0分 0秒", "1h 0m 0s"},
        {3661, "01:01:01", "1小时 1分 1秒", "1h 1m 1s"},
        {3723, "01:02:03", "1小时 2分 3秒", "1h 2m 3s"},
        {360000, "100:00:00", "100小时 0分 0秒", "100h 0m 0s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::GetStringByTime(c.sec), c.clock) << c.sec;
        EXPECT_EQ(Util::GetStringByTimeCN(c.sec), c.cn) << c.sec;
        EXPECT_EQ(Util::GetStringByTimeEN(c.sec), c.en) << c.sec;
    }
}

TEST(UtilTime, DateTime2SecondTimeCountsCalendarSecondsFromYearOne) {
    // The count starts at zero on 1 January of year 1 and uses the calendar fields as they stand,
    // with no time zone. 1970 begins 719162 days later, and 719162 * 86400 = 62135596800.
    // Milliseconds are dropped, as the row with 999 shows.
    const std::pair<LocalDateTime, int64_t> cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1, 1, 2, 0, 0, 1}, 86401},
        {{1970, 1, 1, 0, 0, 0}, 62135596800},
        {{2024, 3, 5, 0, 0, 0}, 63845193600},
        {{2024, 3, 5, 13, 14, 15, 999}, 63845193600 + 13 * 3600 + 14 * 60 + 15},
        {{2024, 12, 31, 23, 59, 59}, 63871286399},
    };
    for (const auto& [dt, seconds] : cases) {
        EXPECT_EQ(Util::DateTime2SecondTime(dt), seconds) << dt.year << "-" << dt.month << "-" << dt.day;
    }
}

TEST(UtilTime, MillisecondsSinceTheEpochConvertThroughLocalTime) {
    // In the POSIX notation a negative offset lies east of Greenwich, so this zone is eight hours
    // ahead of UTC. 08:00 local is midnight UTC, and the epoch itself reads as 08:00 on 1 January
    // 1970.
    ScopedTimeZone zone("CST-8");
    const LocalDateTime local{2024, 3, 5, 8, 0, 0, 250};
    EXPECT_EQ(Util::DateTime2Mesc(local), 1709596800250);

    LocalDateTime back = Util::Msec2DateTime(1709596800250);
    EXPECT_EQ(
        std::tuple(back.year, back.month, back.day, back.hour, back.minute, back.second, back.millisecond),
        std::tuple(2024, 3, 5, 8, 0, 0, 250));
    LocalDateTime epoch = Util::Msec2DateTime(0);
    EXPECT_EQ(std::tuple(epoch.year, epoch.month, epoch.day, epoch.hour), std::tuple(1970, 1, 1, 8));

    using std::chrono::microseconds;
    // Microseconds are rounded to the nearest millisecond: 1500.4 gives 1500 and 1500.6 gives
    // 1501. The negative value rounds away from zero to -1501, where truncation would give -1500.
    EXPECT_EQ(Util::DateTime2Mesc(WallClock::TimePoint(microseconds(1'500'400))), 1500);
    EXPECT_EQ(Util::DateTime2Mesc(WallClock::TimePoint(microseconds(1'500'600))), 1501);
    EXPECT_EQ(Util::DateTime2Mesc(WallClock::TimePoint(microseconds(-1'500'600))), -1501);
}

TEST_F(UtilTest, GetTodayTimeStrRunsTheDateNumbersTogether) {
    // Month and day are not padded, so the length varies between six and eight characters.
    SetToday(2024, 3, 5);
    EXPECT_EQ(Util::GetTodayTimeStr(e), "202435");
    SetToday(2024, 11, 23, 23, 59, 59);
    EXPECT_EQ(Util::GetTodayTimeStr(e), "20241123");
}

TEST_F(UtilTest, DateTimeLimitIsTrueFromTheGivenDayOn) {
    // One second past midnight is enough for the current date to count as reached, so the
    // comparison is by day. 31 December 2023 is reached despite its larger month and day, because
    // the year decides first.
    SetToday(2024, 3, 5, 0, 0, 1);
    struct Case {
        int year, month, day;
        bool reached;
    };
    const Case cases[] = {
        {2024, 3, 5, true},  {2024, 3, 4, true},  {2023, 12, 31, true}, {2024, 2, 29, true},
        {2024, 3, 6, false}, {2024, 4, 1, false}, {2025, 1, 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::DateTimeLimit(e, c.year, c.month, c.day), c.reached)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST_F(UtilTest, IsTodayFirstEnterGameIsTrueOncePerCalendarDay) {
    // One second later it is still 23:59:59 on the 5th; two more seconds lead to 00:00:01 on the
    // 6th, which counts as a new day although hardly any time has passed.
    SetToday(2024, 3, 5, 23, 59, 58);
    EXPECT_TRUE(Util::IsTodayFirstEnterGame(e));
    EXPECT_FALSE(Util::IsTodayFirstEnterGame(e));
    e.wallClock().Advance(std::chrono::seconds(1));
    EXPECT_FALSE(Util::IsTodayFirstEnterGame(e));
    e.wallClock().Advance(std::chrono::seconds(2));  // past midnight
    EXPECT_TRUE(Util::IsTodayFirstEnterGame(e));
    EXPECT_FALSE(Util::IsTodayFirstEnterGame(e));
    // The date of the last entry is kept as three separate integers in the preferences, and a new
    // first entry overwrites them.
    EXPECT_EQ(e.prefs().GetInt("lastEnterYear"), 2024);
    EXPECT_EQ(e.prefs().GetInt("lastEnterMonth"), 3);
    EXPECT_EQ(e.prefs().GetInt("lastEnterDay"), 6);

    SetToday(2024, 3, 5);  // clock set back: another day, so a new first
    EXPECT_TRUE(Util::IsTodayFirstEnterGame(e));
    EXPECT_FALSE(Util::IsTodayFirstEnterGame(e));
    // Only the year differs from the date just stored, so this fails if the comparison looks at
    // month and day alone.
    SetToday(2025, 3, 5);  // same month and day, another year
    EXPECT_TRUE(Util::IsTodayFirstEnterGame(e));
}

TEST_F(UtilTest, IsFirstEnterGameIsTrueOncePerInstallation) {
    EXPECT_TRUE(Util::IsFirstEnterGame(t.engine()));
    EXPECT_FALSE(Util::IsFirstEnterGame(t.engine()));
    // The answer has to survive in the stored preferences. The fixture's engine reference was
    // bound before the restart, so this test asks for the current engine each time.
    t.Restart();
    EXPECT_FALSE(Util::IsFirstEnterGame(t.engine()));
    EXPECT_EQ(t->prefs().GetInt("IsFirstEnterGame"), 1);
}

TEST(UtilGeometry, LayerMasksAndDistances) {
    // INT32_MIN has only bit 31 set, so layer 31 is inside and 30 is not. Layers 32 and -1 are
    // outside even a mask with all bits set; shifting a 32-bit value by such amounts is undefined
    // in C++, so the range has to be checked first.
    const std::tuple<int, int32_t, bool> layers[] = {
        {0, 1, true},           {3, 0b1000, true}, {3, 0b0111, false}, {31, INT32_MIN, true},
        {30, INT32_MIN, false}, {32, -1, false},   {-1, -1, false},
    };
    for (auto [layer, mask, in] : layers) {
        EXPECT_EQ(Util::IsInLayerMask(layer, mask), in) << layer << " " << mask;
    }
    // The differences are 3, 4 and 12, and the squares are summed without taking a root.
    EXPECT_FLOAT_EQ(Util::SqrDistance({1, 2, 3}, {4, 6, 15}), 9 + 16 + 144);
    // The way from the start point to the first entry counts as well: 5 + 12 + 0 = 17, where the
    // repeated last point adds nothing. An empty path has length zero wherever it starts.
    const Vec3 path[] = {{3, 4, 0}, {3, 4, 12}, {3, 4, 12}};
    EXPECT_FLOAT_EQ(Util::Vector3ListDistance(path, {0, 0, 0}), 17);
    EXPECT_FLOAT_EQ(Util::Vector3ListDistance({}, {5, 5, 5}), 0);
    EXPECT_EQ(Util::Vector2ToVector3({1.5f, -2}), (Vec3{1.5f, -2, 0}));
}

TEST_F(UtilTest, PermissionsAskTheDeviceAndLogTheAnswer) {
    device.granted.insert("android.permission.READ_PHONE_STATE");
    EXPECT_TRUE(Util::HasPermission(e, "android.permission.READ_PHONE_STATE"));
    EXPECT_FALSE(Util::HasPermission(e, "android.permission.CAMERA"));
    Util::RequestPermission(e, "android.permission.CAMERA");

    // Only the explicit request reaches the device; asking about a missing permission does not
    // trigger one.
    EXPECT_EQ(device.permissionRequests, std::vector<std::string>{"android.permission.CAMERA"});
    ASSERT_EQ(t.log().lines().size(), 3u);
    EXPECT_EQ(t.log().lines()[0].text, "HasPermission android.permission.READ_PHONE_STATE  True");
    EXPECT_EQ(t.log().lines()[1].text, "HasPermission android.permission.CAMERA  False");
    EXPECT_EQ(t.log().lines()[2].text, "RequestPermission  android.permission.CAMERA");
}

TEST_F(UtilTest, OpenOnMarketOpensTheDetailsPageOfAWellFormedPackageId) {
    EXPECT_TRUE(Util::OpenOnMarket(e, "com.tavo.mirevo_2"));
    EXPECT_EQ(device.openedUrls,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tavo.mirevo_2"});

    // An accepted id has at least two parts separated by dots, each starting with a letter and
    // made of ASCII letters, digits or underscores. The id becomes part of a URL's query, where
    // characters such as "&", "#" or "%" would change its meaning.
    const char* refused[] = {
        "",           "mirevo",     ".com.tavo",      "com.tavo.",     "com..tavo",
        "com.1tavo",  "com._tavo",  "com.tavo&hl=en", "com.tavo/../x", "com.tavo mirevo",
        "com.tavo\n", "com.tavo#x", "com.例子.game",  "com.tavo%2Fx",
    };
    for (const char* id : refused) {
        EXPECT_FALSE(Util::OpenOnMarket(e, id)) << id;
    }
    // Still the one page opened at the start: a refused id does not reach the device and adds
    // exactly one log entry.
    EXPECT_EQ(device.openedUrls.size(), 1u);
    EXPECT_EQ(t.log().Count("OpenOnMarket"), static_cast<int>(std::size(refused)));
}

TEST_F(UtilTest, LinksOpenTheirConfiguredPages) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because lambdas without captures convert to it.
        bool (*open)(Engine&);
        const char* key;
    };
    const Case cases[] = {
        {"JionQQ", [](Engine& en) { return Util::JionQQ(en); }, "qqGroupInvite"},
        {"FollowBB", [](Engine& en) { return Util::FollowBB(en); }, "bilibiliProfile"},
        {"FollowXiaoHongShu", [](Engine& en) { return Util::FollowXiaoHongShu(en); }, "xiaohongshuProfile"},
        {"HYKB", [](Engine& en) { return Util::MoreGame(en, "HYKB"); }, "hykbDeveloperPage"},
        {"GooglePlay", [](Engine& en) { return Util::MoreGame(en, "GooglePlay"); },
         "googlePlayDeveloperPage"},
        {"Game4399", [](Engine& en) { return Util::MoreGame(en, "Game4399"); }, "curGameStorePage"},
        {"TapTap", [](Engine& en) { return Util::MoreGame(en, "TapTap"); }, "tapTapDeveloperPage"},
        {"TapIO", [](Engine& en) { return Util::MoreGame(en, "TapIO"); }, "tapTapDeveloperPage"},
        {"None", [](Engine& en) { return Util::MoreGame(en, "None"); }, "tapTapDeveloperPage"},
    };
    for (const auto& c : cases) {
        device.openedUrls.clear();
        // The expected address is read from the same settings the helper uses, so changing a
        // configured page does not break the test. The two checks after it still require an
        // openable https address.
        std::string expected = e.settings().GetString("links", c.key, "");
        EXPECT_TRUE(DesktopPlatform::IsOpenableUrl(expected)) << c.key << ": " << expected;
        EXPECT_TRUE(expected.starts_with("https://")) << c.key;
        EXPECT_TRUE(c.open(e)) << c.what;
        EXPECT_EQ(device.openedUrls, std::vector<std::string>{expected}) << c.what;
    }
    EXPECT_TRUE(t.log().lines().empty());
}

TEST_F(UtilTest, AnUnsetOrRefusedLinkOpensNothing) {
    // The environment variable overrides the configured link with an empty one, which must count
    // as no link. It is removed right after the call, because the environment is shared by the
    // whole process.
    std::string variable = Settings::EnvironmentName("links", "qqGroupInvite");
    ::setenv(variable.c_str(), "", 1);
    EXPECT_FALSE(Util::JionQQ(e));
    ::unsetenv(variable.c_str());
    EXPECT_TRUE(device.openedUrls.empty());
    EXPECT_TRUE(t.log().Contains("qqGroupInvite"));

    // The helpers pass on the device's answer, so even a configured link or a well-formed package
    // id returns false when the device refuses to open it.
    device.refuseUrls = true;
    EXPECT_FALSE(Util::FollowBB(e));
    EXPECT_FALSE(Util::OpenOnMarket(e, "com.tavo.mirevo"));
}

TEST_F(UtilTest, ToastsGoToTheDeviceAlwaysShort) {
    // The last argument differs between the two calls, yet both texts reach the device in the
    // order of the calls.
    TavoToast::Toast::ShowToast(e, "已复制", false);
    TavoToast::Toast::ShowToast(e, "copied", true);
    EXPECT_EQ(device.toasts, (std::vector<std::string>{"已复制", "copied"}));
}

}  // namespace
}  // namespace mirevo
