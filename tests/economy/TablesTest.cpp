/*
 * Checks the balance tables at three levels: the CSV files in assets/tables, the loader that turns
 * CSV text into typed rows, and the enum names the rows are written with. The shipped-table tests
 * share one read-only load, so they can run in any order. The loader tests feed small texts to
 * LoadTable and compare the rows, the returned problems and the captured log lines. The asset
 * tests cover OnEnable, which derives dataList, the list the other tests read, from dataArray.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "economy/BigNumber.h"
#include "economy/EnumNames.h"
#include "economy/tables/BalanceTables.h"
#include "tests/support/LogCapture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the problems next to the tables they came from, so one load serves both the test of the
// load itself and the tests of the rows.
struct Shipped {
    BalanceTables tables;
    std::vector<TableProblem> problems;
};

// Loaded once: every test below reads the same files the game ships.
const Shipped& ShippedTables() {
    // The lambda is called on the spot and runs when the first caller initialises the static; no
    // test depends on another having run before it. The const result keeps a test from changing
    // rows that later tests read.
    static const Shipped shipped = [] {
        Shipped s;
        mirevo::Log log;
        s.problems =
            LoadBalanceTables(std::filesystem::path(MIREVO_SOURCE_DIR) / "assets" / "tables", s.tables, log);
        return s;
    }();
    return shipped;
}

// Turning the problems into text makes a failed IsEmpty() print the file, line and cell at fault
// instead of the raw bytes of a struct.
std::vector<std::string> Describe(const std::vector<TableProblem>& problems) {
    std::vector<std::string> lines;
    for (const auto& p : problems) {
        lines.push_back(p.ToString());
    }
    return lines;
}

TEST(ShippedTables, LoadWithoutAProblem) {
    EXPECT_THAT(Describe(ShippedTables().problems), IsEmpty());
    const BalanceTables& t = ShippedTables().tables;
    // Row counts are checked apart from the problems, because an empty problem list does not by
    // itself show that a table has rows. The loops in the tests below would pass on a table with
    // none.
    for (size_t rows :
         {t.playerDB.dataList.size(), t.bugDB.dataList.size(), t.phoneDB.dataList.size(),
          t.phoneSkillDB.dataList.size(), t.achDB.dataList.size(), t.dbLanguage.dataList.size()}) {
        EXPECT_GT(rows, 0u);
    }
}

// The current terminal is found by Id from 1 upwards and the upgrade screen stops at Phone8.
TEST(ShippedTables, TerminalsRunOneToEightInOrder) {
    std::vector<std::pair<int, PhoneType>> terminals;
    for (const auto& row : ShippedTables().tables.phoneDB.dataList) {
        terminals.emplace_back(row.Id, row.PHONETYPE);
    }
    // One comparison of the whole list covers the count, the order and the pairing. Ids start at 1
    // and enum values at 0, so Id 1 pairs with value 0 and Id 8 with value 7.
    std::vector<std::pair<int, PhoneType>> expected;
    for (int id = 1; id <= 8; ++id) {
        expected.emplace_back(id, static_cast<PhoneType>(id - 1));
    }
    EXPECT_EQ(terminals, expected);
}

template <typename Enum, typename Rows, typename KindOf>
void ExpectOneRowPerKind(const Rows& rows, int memberCount, KindOf kindOf) {
    // Counts rows by enum value and compares the counts with a map holding 1 for each value from 0
    // to memberCount - 1. A missing kind, a doubled kind and a value out of range all show up:
    // with kind 2 written twice and kind 3 left out, the map has 2 → 2 and no entry for 3.
    std::map<int, int> rowsOfKind;
    for (const auto& row : rows) {
        ++rowsOfKind[static_cast<int>(kindOf(row))];
    }
    std::map<int, int> expected;
    for (int value = 0; value < memberCount; ++value) {
        expected[value] = 1;
    }
    EXPECT_EQ(rowsOfKind, expected);
}

TEST(ShippedTables, OneRowPerKind) {
    // The numbers are the member counts of the enums, the same ones the EnumNames test uses. A new
    // member needs a row here and the number raised in both places. PhoneDB is absent because the
    // test of its order already fixes one row per terminal.
    const BalanceTables& t = ShippedTables().tables;
    ExpectOneRowPerKind<PlayerType>(t.playerDB.dataList, 7, [](const auto& r) { return r.PLAYERTYPE; });
    ExpectOneRowPerKind<BugType>(t.bugDB.dataList, 7, [](const auto& r) { return r.BUGTYPE; });
    ExpectOneRowPerKind<PhoneSkillType>(t.phoneSkillDB.dataList, 6,
                                        [](const auto& r) { return r.PHONESKILLTYPE; });
    ExpectOneRowPerKind<AchType>(t.achDB.dataList, 8, [](const auto& r) { return r.ACHTYPE; });
}

// Ids name the save keys ("playerLevel{0}", "bugOpen{0}", …): two rows sharing one would share progress.
TEST(ShippedTables, IdsAreUniqueWithinEachTable) {
    // insert().second is false when the Id was already there. The expectation does not stop the
    // loop, so one run lists each repeat.
    const auto expectUnique = [](const auto& rows, const char* table) {
        std::set<int> seen;
        for (const auto& row : rows) {
            EXPECT_TRUE(seen.insert(row.Id).second) << table << " repeats Id " << row.Id;
        }
    };
    const BalanceTables& t = ShippedTables().tables;
    expectUnique(t.playerDB.dataList, "PlayerDB");
    expectUnique(t.bugDB.dataList, "BugDB");
    expectUnique(t.phoneDB.dataList, "PhoneDB");
    expectUnique(t.phoneSkillDB.dataList, "PhoneSkillDB");
    expectUnique(t.achDB.dataList, "AchDB");
}

TEST(ShippedTables, EveryEmployeeKnocksOutABugKindOfTheTable) {
    // A BUGTYPE cell that parses is only known to be a member of the enum. This test also asks for
    // a BugDB row of that kind, since the employee's row refers to it.
    std::set<BugType> kinds;
    for (const auto& row : ShippedTables().tables.bugDB.dataList) {
        kinds.insert(row.BUGTYPE);
    }
    for (const auto& row : ShippedTables().tables.playerDB.dataList) {
        EXPECT_TRUE(kinds.count(row.BUGTYPE))
            << ToString(row.PLAYERTYPE) << " knocks out " << ToString(row.BUGTYPE);
    }
}

// A big-text cell that does not parse silently reads as zero in the game: a free unlock, a worthless bug.
TEST(ShippedTables, BigTextCellsAreBigNumbers) {
    const BalanceTables& t = ShippedTables().tables;
    // Cells are gathered with a label first, so that four tables with different column names go
    // through one pair of checks and a failure still names the table, Id and column.
    std::vector<std::pair<std::string, std::string>> cells;
    const auto add = [&](const std::string& where, const std::string& text) {
        cells.emplace_back(where, text);
    };
    for (const auto& r : t.playerDB.dataList) {
        add("PlayerDB " + std::to_string(r.Id) + " Unlockcost", r.Unlockcost);
        add("PlayerDB " + std::to_string(r.Id) + " Levelupcost", r.Levelupcost);
    }
    for (const auto& r : t.bugDB.dataList) {
        add("BugDB " + std::to_string(r.Id) + " Basevalue", r.Basevalue);
        add("BugDB " + std::to_string(r.Id) + " Upcost", r.Upcost);
    }
    for (const auto& r : t.phoneDB.dataList) {
        add("PhoneDB " + std::to_string(r.Id) + " Unlockcostgold", r.Unlockcostgold);
        add("PhoneDB " + std::to_string(r.Id) + " Unlockcostbug", r.Unlockcostbug);
    }
    for (const auto& r : t.achDB.dataList) {
        add("AchDB " + std::to_string(r.Id) + " Targetcount", r.Targetcount);
    }
    for (const auto& [where, text] : cells) {
        // Declared inside the loop, so the bound below is not tested against an amount left over
        // from the cell before.
        BigNumber value;
        EXPECT_TRUE(BigNumber::TryParse(text, value)) << where << ": \"" << text << "\"";
        // Any run of letters is a valid suffix ("8 gold" reads as 8 × 1000^2789): bound it.
        EXPECT_LE(value.magnitude, 5) << where << ": \"" << text << "\" is beyond the amounts of this game";
    }
}

TEST(ShippedTables, DescriptionFormatsTakeTheirArgument) {
    // {0} marks where the value goes in the description; without it the formatted text would have
    // no place for the number.
    for (const auto& r : ShippedTables().tables.phoneSkillDB.dataList) {
        EXPECT_NE(r.Skilldesc.find("{0}"), std::string::npos) << ToString(r.PHONESKILLTYPE);
    }
    for (const auto& r : ShippedTables().tables.achDB.dataList) {
        EXPECT_NE(r.Achdesc.find("{0}"), std::string::npos) << ToString(r.ACHTYPE);
    }
}

TEST(ShippedTables, LanguageKeysAreUniqueAndTranslated) {
    // Texts are identified by Key rather than by an Id, so uniqueness is checked on the key
    // itself. Both languages must be filled in.
    std::set<std::string> keys;
    for (const auto& r : ShippedTables().tables.dbLanguage.dataList) {
        EXPECT_FALSE(r.Key.empty());
        EXPECT_TRUE(keys.insert(r.Key).second) << "repeated key " << r.Key;
        EXPECT_FALSE(r.Chinese.empty()) << r.Key;
        EXPECT_FALSE(r.English.empty()) << r.Key;
    }
    // Also fails on an empty table, for which the loop above would check nothing.
    EXPECT_TRUE(keys.count("Tip_BugNotEnough"));
}

// ---- Loading ------------------------------------------------------------------------------------------

class TableLoaderTest : public ::testing::Test {
protected:
    TableLoaderTest() {
        // The loader logs an error for each problem, and many of these tests cause problems on
        // purpose, so the console is muted and the lines are kept for the tests to inspect.
        // GoogleTest builds a fresh fixture per test, so no lines carry over.
        log.SilenceConsole();
        captured = mirevo::testing::LogCapture::AttachTo(log);
    }

    mirevo::Log log;
    std::shared_ptr<mirevo::testing::LogCapture> captured;
};

TEST_F(TableLoaderTest, ReadsColumnsByNameInAnyOrder) {
    // Packs in what a spreadsheet export may hold: a byte order mark, CRLF line ends, columns out
    // of struct order, a quoted cell with a comma and a line break, a row of bare commas and a
    // blank last line. The last two must be skipped without a problem, which leaves two rows.
    const std::string csv =
        "\xEF\xBB\xBFPhonename,Skillpoint,Id,Unlockcostbug,Unlockcostgold,PHONETYPE,Phonedesc\r\n"
        "老人机,3,1,4K,300K,Phone1,\"按键大, 字体大\r\n只能打电话\"\r\n"
        ",,,,,,\r\n"
        "翻盖机, 5 ,2,10K,50M,1,\"“啪”\"\"\"\r\n"
        "\r\n";
    PhoneDB asset;
    EXPECT_THAT(Describe(LoadTable(csv, "tables/PhoneDB.csv", asset, log)), IsEmpty());
    EXPECT_EQ(asset.SheetName, "tables/PhoneDB.csv");
    // ASSERT stops the test here if rows are missing, since the lines below index into the list.
    ASSERT_EQ(asset.dataList.size(), 2u);
    const PhoneDBData& first = asset.dataList[0];
    EXPECT_EQ(first.Id, 1);
    EXPECT_EQ(first.PHONETYPE, PhoneType::Phone1);
    EXPECT_EQ(first.Phonename, "老人机");
    // The CRLF inside the quoted cell arrives as a single \n.
    EXPECT_EQ(first.Phonedesc, "按键大, 字体大\n只能打电话");
    EXPECT_EQ(first.Unlockcostgold, "300K");
    EXPECT_EQ(first.Unlockcostbug, "4K");
    EXPECT_EQ(first.Skillpoint, 3);
    const PhoneDBData& second = asset.dataList[1];
    EXPECT_EQ(second.PHONETYPE, PhoneType::Phone2) << "a member's number reads as the member";
    EXPECT_EQ(second.Skillpoint, 5) << "spaces around a number are the designer's, not an error";
    // The curly quotes are plain text; only the doubled straight quote is an escape, and it reads
    // as one.
    EXPECT_EQ(second.Phonedesc, "“啪”\"");
    EXPECT_THAT(captured->lines(), IsEmpty());
}

TEST_F(TableLoaderTest, ReportsEveryBadCellWithFileLineAndColumnAndTakesTheFallback) {
    // Each line carries its own faults: an unknown column and a missing Playerdesc in the header,
    // a misspelt member and a word for a number in row 1, a fraction for a whole number and an
    // enum number one past the last in row 2, and too few cells in row 3.
    const std::string csv =
        "Id,PLAYERTYPE,Unlockcost,Basespeed,Speedadd,Levelupcost,Levelupcostaddmulti,Maxlevel,BUGTYPE,"
        "Playername,"
        "Notes\n"
        "1,Programer,100,fast,0.1,20,1.1,100,RunTime,程序员,x\n"
        "2,QA,800,1.8,0.1,400,1.1,1.5,7,测试,y\n"
        "3,Art,1K,2\n";
    PlayerDB asset;
    const auto problems = LoadTable(csv, "PlayerDB.csv", asset, log);

    std::vector<std::tuple<std::string, int, std::string>> where;
    for (const auto& p : problems) {
        where.emplace_back(p.file, p.line, p.column);
    }
    EXPECT_THAT(
        where,
        ElementsAre(std::tuple("PlayerDB.csv", 1, "Notes"), std::tuple("PlayerDB.csv", 1, "Playerdesc"),
                    std::tuple("PlayerDB.csv", 2, "PLAYERTYPE"), std::tuple("PlayerDB.csv", 2, "Basespeed"),
                    std::tuple("PlayerDB.csv", 3, "Maxlevel"), std::tuple("PlayerDB.csv", 3, "BUGTYPE"),
                    std::tuple("PlayerDB.csv", 4, "")));
    EXPECT_EQ(problems[3].ToString(), "PlayerDB.csv:2: column Basespeed: \"fast\" is not a number");
    EXPECT_EQ(problems[6].ToString(), "PlayerDB.csv:4: row has 4 cells, the header has 11");

    ASSERT_EQ(asset.dataList.size(), 3u);
    // The fallbacks are zero for numbers, the member with value zero for enums and empty text for
    // strings. A bad cell does not drop its row.
    EXPECT_EQ(asset.dataList[0].PLAYERTYPE, PlayerType::Tap);
    EXPECT_EQ(asset.dataList[0].Basespeed, 0.0f);
    EXPECT_EQ(asset.dataList[0].Speedadd, 0.1f) << "the good cells of a row with a bad one still read";
    EXPECT_EQ(asset.dataList[1].Maxlevel, 0);
    EXPECT_EQ(asset.dataList[1].BUGTYPE, BugType::Normal);
    EXPECT_EQ(asset.dataList[2].PLAYERTYPE, PlayerType::Art);
    // The short row keeps the four cells it has; only the columns beyond them fall back.
    EXPECT_EQ(asset.dataList[2].Basespeed, 2.0f);
    EXPECT_EQ(asset.dataList[2].Levelupcost, "");
    EXPECT_EQ(asset.dataList[2].Playerdesc, "");

    // Each returned problem is logged once, so the two counts must match.
    EXPECT_EQ(captured->Count("PlayerDB.csv:"), static_cast<int>(problems.size()));
    EXPECT_TRUE(
        captured->Contains("PlayerDB.csv:3: column BUGTYPE: \"7\" is neither a BugType name nor its number"));
    for (const auto& line : captured->lines()) {
        EXPECT_EQ(line.level, spdlog::level::err);
    }
}

TEST_F(TableLoaderTest, TextThatIsNotCsvLeavesTheTableEmpty) {
    DBLanguage asset;
    // Starts with an old row in dataArray. OnEnable copies that array into dataList, so a failed
    // load that left the array alone could bring the old row back.
    asset.dataArray = std::vector<DBLanguageData>{{"old", "旧", "old"}};
    const auto problems =
        LoadTable("Key,Chinese,English\nTip,\"never closed\n", "DBLanguage.csv", asset, log);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_THAT(asset.dataList, IsEmpty());
}

TEST_F(TableLoaderTest, UnreadableFileIsAProblemAndAnEmptyTable) {
    AchDB asset;
    const auto problems =
        LoadTableFile(std::filesystem::path(MIREVO_SOURCE_DIR) / "no-such-folder" / "AchDB.csv", asset, log);
    // A file that cannot be opened comes back as one ordinary problem, so callers handle it like a
    // bad cell.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0].message, ::testing::HasSubstr("cannot be read"));
    EXPECT_THAT(asset.dataList, IsEmpty());
    EXPECT_TRUE(captured->Contains("AchDB.csv"));
}

// ---- The asset ---------------------------------------------------------------------------------------

TEST(TableAsset, MissingRowArrayEnablesWithAnEmptyList) {
    BugDB asset;
    // The stale row shows that OnEnable clears the list even when there is no array to copy, and
    // that it creates an empty array in that case.
    asset.dataList.push_back({});
    asset.OnEnable();
    ASSERT_TRUE(asset.dataArray.has_value());
    EXPECT_THAT(*asset.dataArray, IsEmpty());
    EXPECT_THAT(asset.dataList, IsEmpty());
}

TEST(TableAsset, EveryEnableRebuildsTheListFromTheArray) {
    AchDB asset;
    asset.dataArray =
        std::vector<AchDBData>{{1, AchType::ClickCount, "10", "a"}, {2, AchType::BugCount, "20", "b"}};
    asset.OnEnable();
    // Edits the array between two enables. The list must then hold three rows with the new 25;
    // appending instead of rebuilding would give five, with the old 20 among them.
    asset.dataArray->at(1).Targetcount = "25";
    asset.dataArray->push_back({3, AchType::AdCount, "30", "c"});
    asset.OnEnable();
    std::vector<std::pair<int, std::string>> rows;
    for (const auto& r : asset.dataList) {
        rows.emplace_back(r.Id, r.Targetcount);
    }
    EXPECT_THAT(rows, ElementsAre(std::pair(1, "10"), std::pair(2, "25"), std::pair(3, "30")));
}

// ---- Enumeration names ----------------------------------------------------------------------------------

template <typename Enum>
void ExpectMembersReadBack(int memberCount) {
    // Relies on the members being numbered from 0 without gaps. Each one must survive the trip
    // through its name and through its number.
    for (int value = 0; value < memberCount; ++value) {
        const auto member = static_cast<Enum>(value);
        Enum byName{};
        Enum byNumber{};
        EXPECT_TRUE(TryParseEnum(ToString(member), byName)) << value;
        EXPECT_TRUE(TryParseEnum(std::to_string(value), byNumber)) << value;
        EXPECT_EQ(byName, member);
        EXPECT_EQ(byNumber, member);
    }
    // The value just past the last member has no name, so a member added without raising the count
    // fails here.
    EXPECT_EQ(ToString(static_cast<Enum>(memberCount)), "");
}

TEST(EnumNames, EveryMemberReadsBackByNameAndByNumber) {
    ExpectMembersReadBack<PlayerType>(7);
    ExpectMembersReadBack<BugType>(7);
    ExpectMembersReadBack<PhoneType>(8);
    ExpectMembersReadBack<PhoneSkillType>(6);
    ExpectMembersReadBack<AchType>(8);
    // The round trip would accept a name misspelt the same way in both directions; these literals
    // pin the spelling that the CSV files use.
    EXPECT_EQ(ToString(PlayerType::Mastermind), "Mastermind");
    EXPECT_EQ(ToString(BugType::ColorsBlack), "ColorsBlack");
    EXPECT_EQ(ToString(PhoneSkillType::BugValueDoubleTime), "BugValueDoubleTime");
    EXPECT_EQ(ToString(AchType::GoldCount), "GoldCount");
}

TEST(EnumNames, RefusesWhatIsNotAMemberAndLeavesValueZero) {
    // Covers wrong case, a trailing space, empty text, a number one past the last member, a sign,
    // a fraction, hex and a member of another enum.
    for (const char* text : {"programmer", "Programmer ", "", "7", "-1", "1.0", "+1", "0x1", "Phone1"}) {
        // Starts at a member other than the zero one, so the check below proves that a refusal
        // writes the fallback rather than leaving the old value.
        PlayerType out = PlayerType::Boss;
        EXPECT_FALSE(TryParseEnum(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, PlayerType::Tap) << '"' << text << '"';
    }
}

}  // namespace
