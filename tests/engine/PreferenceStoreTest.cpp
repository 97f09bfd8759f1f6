/*
 * Exercises a key-value preference store backed by a SQLite file: typed round trips, commits,
 * recovery from unreadable files and behaviour when writes fail. The fixture gives each test its
 * own temporary folder and a log whose sink stays in memory, so tests can count error lines as
 * well as check values. Persistence is checked by letting one store go out of scope, or its
 * process die, and opening another on the same path. Failing writes come from a wrapper VFS
 * steered by process-wide atomics, which the fixture resets around each test. The parameterized
 * suite takes functions that build broken files and expects the same outcome for each: the file is
 * moved aside byte for byte and an empty store takes its place.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"

namespace mirevo {
namespace {

namespace fs = std::filesystem;

// A VFS over the default one whose writes can be refused, the way a full or failing disk refuses them.
// File permissions cannot stand in: tests run as root.
constexpr const char* kRefusingVfs = "mirevo-refusing";
// Result code handed back by xWrite and xTruncate in place of doing the work; SQLITE_OK lets them
// through. It applies at once to files already open through the wrapper, so a test can switch it
// in the middle of a store's life.
std::atomic<int> gRefusal{SQLITE_OK};
// Counts write calls on files opened through the wrapper, journal and WAL files included, not just
// the database.
std::atomic<int> gWrites{0};
// Set by RegisterRefusingVfs before the wrapper is registered, so OpenWrapped can rely on it.
sqlite3_vfs* gRealVfs = nullptr;

// SQLite sees only a sqlite3_file*, so base must stay the first member for the casts in Real and
// OpenWrapped to hold. The default VFS's own file object lies directly behind this struct in the
// same allocation.
struct WrappedFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<WrappedFile*>(file)->real;
}

// Filled by position, so the order must match sqlite3_io_methods. Version 3 promises SQLite the
// shared-memory and fetch entries too, which means the default VFS's files have to provide them.
// Only writing and truncating can be refused; reads, locks and syncs pass straight through.
const sqlite3_io_methods kWrappedMethods = {
    3,
    [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
    [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
    },
    [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        // Counted before the refusal check, so refused attempts count as well.
        ++gWrites;
        int refusal = gRefusal.load();
        return refusal != SQLITE_OK ? refusal : Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    },
    [](sqlite3_file* f, sqlite3_int64 size) {
        int refusal = gRefusal.load();
        return refusal != SQLITE_OK ? refusal : Real(f)->pMethods->xTruncate(Real(f), size);
    },
    [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
    [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
    },
};

// SQLite allocates szOsFile bytes for file, which RegisterRefusingVfs sized for both objects;
// wrapped + 1 is where the real one starts.
int OpenWrapped(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    int rc = gRealVfs->xOpen(gRealVfs, name, wrapped->real, flags, outFlags);
    // SQLite calls xClose after a failed open too if pMethods is set. Mirroring the real file's
    // state closes it exactly when the default VFS expects that.
    wrapped->base.pMethods = wrapped->real->pMethods ? &kWrappedMethods : nullptr;
    return rc;
}

// SQLite keeps the pointer it is given, so the struct is static and outlives the registration.
// Entries not replaced here stay the default's, so deleting a file, for example, is not refused.
void RegisterRefusingVfs() {
    static sqlite3_vfs vfs = [] {
        gRealVfs = sqlite3_vfs_find(nullptr);
        sqlite3_vfs copy = *gRealVfs;
        // Room for the wrapper plus the real file object behind it; with less, the real xOpen
        // would write past the allocation.
        copy.szOsFile = static_cast<int>(sizeof(WrappedFile)) + gRealVfs->szOsFile;
        copy.zName = kRefusingVfs;
        copy.pNext = nullptr;
        copy.xOpen = OpenWrapped;
        return copy;
    }();
    // SetUp runs for each test, possibly many times in one process, so registration is skipped
    // once the name is known.
    if (!sqlite3_vfs_find(kRefusingVfs)) {
        // The 0 keeps this from becoming the default VFS: only stores opened with kRefusingVfs are
        // affected.
        sqlite3_vfs_register(&vfs, 0);
    }
}

// A file that cannot be opened reads as an empty string, so callers that care whether it exists
// must check that separately.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the bytes have left its buffer
// before a caller opens the file.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Returns void because ASSERT_EQ needs that. Closing the last connection normally merges the WAL
// into the database and deletes it; keepWal turns that off so the -wal file stays on disk.
void ExecOn(const fs::path& file, const char* sql, bool keepWal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    if (keepWal) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, hence a mutable string that then holds the real
        // folder name.
        std::string pattern = (fs::temp_directory_path() / "mirevo-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "prefs.db";
        log_.SilenceConsole();
        log_.AddSink(sink_);
        RegisterRefusingVfs();
        gRefusal = SQLITE_OK;
    }

    void TearDown() override {
        // Cleared here as well as in SetUp, so a test that stops early on a failed ASSERT leaves
        // no refusal behind.
        gRefusal = SQLITE_OK;
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Counts lines of level err exactly; warnings and critical lines are not included.
    int ErrorLines() const {
        int count = 0;
        for (const auto& line : sink_->last_raw()) {
            count += line.level == spdlog::level::err ? 1 : 0;
        }
        return count;
    }

    std::string LogText() const {
        std::string text;
        for (const auto& line : sink_->last_raw()) {
            text.append(line.payload.data(), line.payload.size()).push_back('\n');
        }
        return text;
    }

    // Skips the -wal and -shm companions so that one store moved aside counts as one entry. Order
    // follows the directory listing and is unspecified.
    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.db.unreadable-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir_;
    fs::path file_;
    // Holds the latest 64 lines and drops older ones, so a test that logs more than that can no
    // longer trust ErrorLines.
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_ =
        std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    Log log_;
};

TEST_F(PreferenceStoreTest, TypedValuesSurviveReopen) {
    const std::vector<int> ints = {INT_MIN, -1, 0, INT_MAX};
    // Values that a detour through short decimal text or a loose comparison would damage: an
    // inexact fraction, negative zero, the largest float, the smallest subnormal and another
    // subnormal.
    const std::vector<float> floats = {0.1f, -0.0f, FLT_MAX, std::numeric_limits<float>::denorm_min(),
                                       -1e-38f};
    const std::vector<std::string> strings = {"", "1.5K", "日本語", "it's \"quoted\"; DROP TABLE prefs; --"};
    {
        PreferenceStore store(log_);
        ASSERT_TRUE(store.Open(file_));
        for (std::size_t i = 0; i < ints.size(); ++i) {
            store.SetInt("int" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            store.SetFloat("float" + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < strings.size(); ++i) {
            store.SetString("string" + std::to_string(i), strings[i]);
        }
        EXPECT_TRUE(store.HasPendingChanges());
        EXPECT_TRUE(store.Commit());
        EXPECT_FALSE(store.HasPendingChanges());
    }
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));
    for (std::size_t i = 0; i < ints.size(); ++i) {
        std::string key = "int" + std::to_string(i);
        // The default 7 is not among the stored ints, so a lost key cannot pass as a match.
        EXPECT_EQ(store.GetInt(key, 7), ints[i]) << key;
        EXPECT_EQ(store.TypeOf(key), PreferenceStore::ValueType::Int);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        std::string key = "float" + std::to_string(i);
        // Compared as bits because == treats -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 7.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << key;
        EXPECT_EQ(store.TypeOf(key), PreferenceStore::ValueType::Float);
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        std::string key = "string" + std::to_string(i);
        EXPECT_EQ(store.GetString(key, "default"), strings[i]) << key;
        EXPECT_EQ(store.TypeOf(key), PreferenceStore::ValueType::String);
    }
    std::vector<std::string> keys = store.Keys();
    EXPECT_EQ(keys.size(), ints.size() + floats.size() + strings.size());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(ErrorLines(), 0) << LogText();
}

// A read with the wrong type yields the caller's default, with no conversion: the string "3" does
// not read as the int 3. The last type set is the one that must be found after reopening.
TEST_F(PreferenceStoreTest, OtherTypeReadsDefaultAndSettingReplacesTheType) {
    {
        PreferenceStore store(log_);
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("curPhone", 3);
        EXPECT_EQ(store.GetFloat("curPhone", 2.5f), 2.5f);
        EXPECT_EQ(store.GetString("curPhone", "none"), "none");
        EXPECT_EQ(store.GetInt("absent", 1), 1);
        EXPECT_FALSE(store.TypeOf("absent"));

        store.SetString("curPhone", "3");
        EXPECT_EQ(store.TypeOf("curPhone"), PreferenceStore::ValueType::String);
        EXPECT_EQ(store.GetInt("curPhone", -1), -1);
        ASSERT_TRUE(store.Commit());
    }
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.TypeOf("curPhone"), PreferenceStore::ValueType::String);
    EXPECT_EQ(store.GetString("curPhone"), "3");
    EXPECT_EQ(store.GetInt("curPhone", -1), -1);
}

TEST_F(PreferenceStoreTest, DeletesReachTheFile) {
    {
        PreferenceStore store(log_);
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Commit());
        store.DeleteKey("b");
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Commit());
    }
    {
        PreferenceStore store(log_);
        ASSERT_TRUE(store.Open(file_));
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
        store.DeleteAll();
        EXPECT_TRUE(store.Keys().empty());
        // Set after DeleteAll but in the same commit, so the file must end up with d alone: the
        // clearing may not swallow later changes.
        store.SetFloat("d", 4.0f);
        ASSERT_TRUE(store.Commit());
    }
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"d"}));
    EXPECT_EQ(store.GetFloat("d"), 4.0f);
}

TEST_F(PreferenceStoreTest, CommitWithoutChangesTouchesNoFile) {
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_, kRefusingVfs));
    store.SetInt("skillPoint", 5);
    store.SetString("coinCount", "12.5K");
    ASSERT_TRUE(store.Commit());

    // Writing what a key already holds is no change.
    store.SetInt("skillPoint", 5);
    store.SetString("coinCount", "12.5K");
    store.DeleteKey("absent");
    EXPECT_FALSE(store.HasPendingChanges());
    // Creating the store and the first commit wrote through the wrapper too, so the count restarts
    // just before the commit under test.
    gWrites = 0;
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(gWrites.load(), 0);
}

// Each of the five calls must leave the store unchanged and log one error line, which is why the
// count is exactly 5.
TEST_F(PreferenceStoreTest, RefusesWhatTheFileCannotHold) {
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("", 1);
    // An overlong two-byte encoding of the NUL character, which is not valid UTF-8.
    store.SetInt("\xc0\x80", 1);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("inf", -std::numeric_limits<float>::infinity());
    store.SetString("bytes", "\xff\xfe");
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(ErrorLines(), 5) << LogText();
}

TEST(PreferenceStoreUtf8, AcceptsOnlyWellFormedText) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The pairs sit on the edges of UTF-8: f4 8f bf bf is U+10FFFF, the last code point, and f4 90
    // 80 80 is one past it. c0 af and e0 80 af are overlong forms of '/', ed a0 80 is the
    // surrogate U+D800, e4 b8 stops one byte short, and in c3 28 the second byte is no
    // continuation byte.
    const Case cases[] = {
        {"plain ascii", true},
        {"h\xc3\xa9llo", true},
        {"\xe4\xb8\xad\xe6\x96\x87", true},
        {"\xf0\x9f\x98\x80", true},
        {"\xf4\x8f\xbf\xbf", true},
        {"\xff", false},
        {"\x80", false},
        {"\xc0\xaf", false},
        {"\xe0\x80\xaf", false},
        {"\xed\xa0\x80", false},
        {"\xf4\x90\x80\x80", false},
        {"\xe4\xb8", false},
        {"\xc3\x28", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreferenceStore::IsStorableString(c.text), c.valid) << testing::PrintToString(c.text);
    }
}

// A SQLite connection must not be carried across fork, so the child opens its own and the parent
// opens the file only after the child has ended. Memory is separate from then on, so the child
// reports success through its exit status alone.
TEST_F(PreferenceStoreTest, KilledProcessKeepsCommittedChangesOnly) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log childLog;
        childLog.SilenceConsole();
        PreferenceStore store(childLog);
        bool ok = store.Open(file_);
        store.SetInt("skillPoint", 1);
        store.SetString("coinCount", "1.5K");
        ok = store.Commit() && ok;
        // From here on nothing is committed: an overwrite, a new key and a delete, each of which
        // the parent must find undone.
        store.SetInt("skillPoint", 2);
        store.SetInt("uncommitted", 3);
        store.DeleteKey("coinCount");
        // No destructor runs: the frame's changes die with the process.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("skillPoint"), 1);
    EXPECT_EQ(store.GetString("coinCount"), "1.5K");
    EXPECT_FALSE(store.HasKey("uncommitted"));
    EXPECT_EQ(ErrorLines(), 0) << LogText();
}

struct UnreadableCase {
    const char* name;
    // Builds the broken file at the given path. The log is passed because some makers run a real
    // store first.
    std::function<void(const fs::path& file, Log& log)> make;
};

class UnreadableStoreTest : public PreferenceStoreTest,
                            public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStoreTest, IsMovedAsideKeptAndReplacedByAnEmptyStore) {
    GetParam().make(file_, log_);
    const fs::path wal = fs::path(file_.string() + "-wal");
    // The snapshot is taken before Open, since Open moves the files and puts a new store at the
    // same path.
    const std::string bytes = ReadBytes(file_);
    const bool hadWal = fs::exists(wal);
    const std::string walBytes = hadWal ? ReadBytes(wal) : "";
    // Lines logged while building the file are subtracted, so exactly one error must come from
    // Open itself.
    const int errorsBefore = ErrorLines();

    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(ErrorLines(), errorsBefore + 1) << LogText();

    std::vector<fs::path> aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), bytes);
    EXPECT_EQ(fs::exists(aside[0].string() + "-wal"), hadWal);
    if (hadWal) {
        EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), walBytes);
    }
    std::string log = LogText();
    // The trailing space matters: the set-aside name begins with the same path, so without it a
    // line naming only the moved file would match.
    EXPECT_NE(log.find(file_.string() + " "), std::string::npos) << log;
    EXPECT_NE(log.find(aside[0].string()), std::string::npos) << log;

    store.SetInt("skillPoint", 9);
    ASSERT_TRUE(store.Commit());
    PreferenceStore reopened(log_);
    ASSERT_TRUE(reopened.Open(file_));
    EXPECT_EQ(reopened.GetInt("skillPoint"), 9);
    // Opening the replacement again must not move it aside as well.
    EXPECT_EQ(SetAsideFiles().size(), 1u);
}

void MakeGarbage(const fs::path& file, Log&) {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        // A fixed pattern, the same on each run: 7, 138, then 269 % 256 = 13. It does not begin
        // with SQLite's header text.
        bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
    }
    WriteBytes(file, bytes);
}

// SQLite itself accepts a zero-length file as a new, empty database, so opening without an error
// is not enough to tell that a store was lost.
void MakeEmpty(const fs::path& file, Log&) {
    WriteBytes(file, "");
}

void MakeGarbageWithWal(const fs::path& file, Log&) {
    WriteBytes(file, std::string(2048, 'x'));
    WriteBytes(file.string() + "-wal", std::string(1000, 'w'));
}

// 300 values of 100 characters make over 30,000 bytes, enough to span several pages. Cutting the
// file in half keeps the header but loses pages it refers to.
void MakeTruncatedStore(const fs::path& file, Log& log) {
    {
        PreferenceStore store(log);
        ASSERT_TRUE(store.Open(file));
        for (int i = 0; i < 300; ++i) {
            // There is no Commit: the rows reach the file when the store leaves this scope, and
            // the size check below fails if they did not.
            store.SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
        }
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 16384u);
    WriteBytes(file, bytes.substr(0, bytes.size() / 2));
}

// Every row still reads, but a key no longer sorts where the b-tree says it does.
void MakeStoreWithRowsOutOfOrder(const fs::path& file, Log& log) {
    {
        PreferenceStore store(log);
        ASSERT_TRUE(store.Open(file));
        for (int id = 1; id <= 3; ++id) {
            store.SetInt("bugLevel" + std::to_string(id), id);
        }
    }
    std::string bytes = ReadBytes(file);
    std::size_t at = bytes.find("bugLevel2");
    ASSERT_NE(at, std::string::npos);
    // "bugLevel" is 8 characters, so offset 8 is the '2'. The keys then read 1, 9, 3 where the
    // tree expects ascending order, and as the length is unchanged the record itself still parses.
    bytes[at + 8] = '9';
    WriteBytes(file, bytes);
}

// A healthy database that SQLite opens without complaint; only its contents show that it belongs
// to something else.
void MakeOtherDatabase(const fs::path& file, Log&) {
    ExecOn(file,
           "CREATE TABLE scores(name TEXT, points INTEGER);"
           "INSERT INTO scores VALUES('ada', 10);");
}

// Same table as ours, but not made by us; its WAL is left unmerged.
void MakeLookalikeDatabaseWithWal(const fs::path& file, Log&) {
    ExecOn(file,
           "PRAGMA journal_mode = WAL;"
           "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value);"
           "INSERT INTO prefs VALUES('a', 2, 'b');",
           true);
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores and needs each to be unique.
const UnreadableCase kUnreadableCases[] = {
    {"GarbageBytes", MakeGarbage},
    {"ZeroBytes", MakeEmpty},
    {"GarbageWithItsWal", MakeGarbageWithWal},
    {"TruncatedStore", MakeTruncatedStore},
    {"StoreWithRowsOutOfOrder", MakeStoreWithRowsOutOfOrder},
    {"AnotherProgramsDatabase", MakeOtherDatabase},
    {"LookalikeDatabaseWithItsWal", MakeLookalikeDatabaseWithWal},
};

INSTANTIATE_TEST_SUITE_P(PreferenceStore, UnreadableStoreTest, ::testing::ValuesIn(kUnreadableCases),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) {
                             return std::string(info.param.name);
                         });

// The two stores break shortly after one another, so the set-aside names must differ even then.
TEST_F(PreferenceStoreTest, SecondUnreadableStoreDoesNotOverwriteTheFirst) {
    WriteBytes(file_, "first broken store, padded to look like something more than a header line");
    {
        PreferenceStore store(log_);
        ASSERT_TRUE(store.Open(file_));
    }
    WriteBytes(file_, "second broken store, padded to look like something more than a header line");
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));

    std::vector<std::string> kept;
    for (const fs::path& aside : SetAsideFiles()) {
        // Six bytes are enough to tell the files apart: "first " with its space, and "second".
        kept.push_back(ReadBytes(aside).substr(0, 6));
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first ", "second"}));
}

TEST_F(PreferenceStoreTest, RefusedWritesStayInMemoryUntilTheDiskTakesThem) {
    for (int refusal : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
        SCOPED_TRACE(sqlite3_errstr(refusal));
        std::error_code ec;
        // The second round starts without the file the first one left, so both begin with a fresh
        // store.
        fs::remove(file_, ec);
        {
            PreferenceStore store(log_);
            ASSERT_TRUE(store.Open(file_, kRefusingVfs));
            store.SetInt("skillPoint", 1);
            store.SetString("coinCount", "10");
            ASSERT_TRUE(store.Commit());
            const int errorsBefore = ErrorLines();

            // Set only after a successful commit, so the file holds the old values while an
            // overwrite, a delete and a new key wait in memory.
            gRefusal = refusal;
            store.SetInt("skillPoint", 2);
            store.DeleteKey("coinCount");
            store.SetFloat("musicVolume", 0.25f);
            // Repeated like a commit on each frame: each attempt reports failure, but the five
            // together add just one error line.
            for (int frame = 0; frame < 5; ++frame) {
                EXPECT_FALSE(store.Commit());
            }
            EXPECT_TRUE(store.HasPendingChanges());
            EXPECT_EQ(store.GetInt("skillPoint"), 2);
            EXPECT_FALSE(store.HasKey("coinCount"));
            EXPECT_EQ(ErrorLines(), errorsBefore + 1) << LogText();

            gRefusal = SQLITE_OK;
            EXPECT_TRUE(store.Commit());
            EXPECT_FALSE(store.HasPendingChanges());
        }
        // Opened through the default VFS, which shows that the retried commit put the changes in
        // the file itself.
        PreferenceStore store(log_);
        ASSERT_TRUE(store.Open(file_));
        EXPECT_EQ(store.GetInt("skillPoint"), 2);
        EXPECT_FALSE(store.HasKey("coinCount"));
        EXPECT_EQ(store.GetFloat("musicVolume"), 0.25f);
    }
}

TEST_F(PreferenceStoreTest, StoreThatCannotBeCreatedRunsFromMemoryAndRetries) {
    gRefusal = SQLITE_FULL;
    {
        PreferenceStore store(log_);
        EXPECT_FALSE(store.Open(file_, kRefusingVfs));
        // A zero-length file left behind would be treated as unreadable and moved aside at the
        // next start, so a failed creation must leave nothing.
        EXPECT_FALSE(fs::exists(file_));
        store.SetString("systemLanguage", "English");
        EXPECT_EQ(store.GetString("systemLanguage"), "English");
        EXPECT_FALSE(store.Commit());
        // The failed Open and the failed Commit share one line: the same trouble is not reported
        // twice.
        EXPECT_EQ(ErrorLines(), 1) << LogText();

        gRefusal = SQLITE_OK;
        // The store is not opened again; this commit has to create the file and write what memory
        // holds.
        EXPECT_TRUE(store.Commit());
    }
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetString("systemLanguage"), "English");
    EXPECT_TRUE(SetAsideFiles().empty());
}

// A path that leads through a regular file cannot be created by any user, root included, so this
// failure needs no wrapper VFS.
TEST_F(PreferenceStoreTest, FolderThatIsAFileLeavesTheStoreInMemory) {
    const fs::path blocker = dir_ / "data";
    WriteBytes(blocker, "not a folder");
    const fs::path file = blocker / "prefs.db";
    PreferenceStore store(log_);
    EXPECT_FALSE(store.Open(file));
    EXPECT_NE(LogText().find(file.string()), std::string::npos) << LogText();
    store.SetInt("topUIy", 40);
    EXPECT_EQ(store.GetInt("topUIy"), 40);
    EXPECT_FALSE(store.Commit());
    // The obstacle must be left as it was, not removed or replaced to make room for the folder.
    EXPECT_EQ(ReadBytes(blocker), "not a folder");
}

}  // namespace
}  // namespace mirevo
