/*
 * Keeps typed preferences in memory and writes the changed ones to a SQLite file in one
 * transaction per Commit. Getters read only the map; setters change the map and mark the key
 * dirty, and the write looks up each dirty key's current value. Opening goes through Attach, which
 * checks an existing file with a read-only Probe, moves an unreadable one aside and then connects
 * for writing. If the file cannot be used, values stay in memory and each Commit with pending
 * changes tries again, so dirty_ and clearAll_ are reset only once a write has succeeded, when
 * DeleteAll supersedes the dirty keys, or when Open starts over.
 */
#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace mirevo {

namespace {

// "MRVO": marks a file as ours, so another program's database is never taken for a store.
constexpr int kApplicationId = 0x4D52564F;
// Another process (the prefs tool) may hold the write lock briefly; waiting longer would stall a frame.
constexpr int kBusyTimeoutMs = 20;

// Table and application id are set in one transaction, so a file never ends up with the table but
// without the id Probe looks for.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA application_id = 1297241679;"
    "COMMIT;";
// The SQL text needs the id in decimal; this keeps the two spellings equal.
static_assert(kApplicationId == 1297241679);

// These numbers are stored in each row's type column, so renumbering them would make existing rows
// unreadable or read as the wrong type.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Appends to the full name instead of replacing the extension, because SQLite names its journals
// that way: "prefs.db" becomes "prefs.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// A failed lookup counts as absent instead of throwing.
bool Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

// The text has one-second resolution, so two calls can return the same stamp; SetAside adds a
// number when that happens.
std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// SQLite may fail to open without giving a handle, and then only the result code can be turned
// into text.
std::string ErrorOf(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

}  // namespace

void PreferenceStore::SqliteCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void PreferenceStore::SqliteCloser::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceStore::PreferenceStore(Log& log) : log_(log) {}

// Pending changes live only in memory, so they are written before the connection goes.
PreferenceStore::~PreferenceStore() {
    Commit();
    Disconnect();
}

// Pending changes of the previous store are committed first, while file_, values_ and the
// connection still belong to it. The new path is kept even when this returns false, which is what
// lets a later Commit attach to it.
bool PreferenceStore::Open(const std::filesystem::path& file, std::string vfsName) {
    if (!file_.empty()) {
        Commit();
    }
    Disconnect();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    failing_ = false;
    file_ = file;
    vfsName_ = std::move(vfsName);

    if (file_.has_parent_path()) {
        std::error_code ec;
        // The error is not checked here: if the folder is missing, creating the database fails and
        // reports why.
        std::filesystem::create_directories(file_.parent_path(), ec);
    }
    std::string why;
    if (!Attach(true, why)) {
        log_.Error("Preference store " + file_.string() + " cannot be created (" + why +
                   "); keeping values in memory and retrying at each commit");
        failing_ = true;
        return false;
    }
    log_.Info("Preference store " + file_.string() + " opened with " + std::to_string(values_.size()) +
              " keys");
    return true;
}

// Gives null both for a missing key and for a value of another type, so GetInt on a key holding a
// float returns the default instead of converting.
template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite stores a bound NaN as NULL, which Probe would then skip as unreadable.
    if (!IsStorableFloat(value)) {
        log_.Error("Preference store refused a float that is not finite for \"" + std::string(key) + "\"");
        return;
    }
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!IsStorableString(value)) {
        log_.Error("Preference store refused a string that is not UTF-8 for \"" + std::string(key) + "\"");
        return;
    }
    Set(key, std::string(value));
}

// Only the key is marked dirty, so a key set three times between commits is written with its last
// value. Values of different types never compare equal: replacing the int 1 with the float 1
// changes the stored type and counts as a change.
void PreferenceStore::Set(std::string_view key, Value value) {
    if (!IsStorableKey(key)) {
        log_.Error("Preference store refused a key that is empty or not UTF-8");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Bitwise for floats, so -0 replaces 0; unchanged values cost no write.
        const float* oldFloat = std::get_if<float>(&it->second);
        const float* newFloat = std::get_if<float>(&value);
        bool same = oldFloat && newFloat
                        ? std::bit_cast<std::uint32_t>(*oldFloat) == std::bit_cast<std::uint32_t>(*newFloat)
                        : it->second == value;
        if (same) {
            return;
        }
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_.emplace(key);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// The key leaves the map but is marked dirty; a dirty key without a value is what tells
// WritePending to delete the row. An unknown key causes no write.
void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    dirty_.emplace(key);
}

// Earlier dirty keys are dropped because clearing the table covers them. Keys set afterwards
// become dirty again and are written after the clearing, in the same transaction: DeleteAll
// followed by SetInt("a", 1) leaves just "a" in the file.
void PreferenceStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

std::optional<PreferenceStore::ValueType> PreferenceStore::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    // The cast relies on ValueType listing the types in the same order as the alternatives of
    // Value.
    return static_cast<ValueType>(it->second.index());
}

// Returns copies, so a caller can delete keys while going through the list.
std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        keys.push_back(key);
    }
    return keys;
}

bool PreferenceStore::HasPendingChanges() const {
    return clearAll_ || !dirty_.empty();
}

// True means nothing is left to write. On failure the dirty keys and clearAll_ stay as they were,
// so the next call repeats the whole batch along with newer changes.
bool PreferenceStore::Commit() {
    if (!HasPendingChanges()) {
        return true;
    }
    std::string why;
    // Attaches without loading, because the values in memory are newer than the file and must not
    // be replaced by it.
    if (!db_ && !Attach(false, why)) {
        NoteFailure("cannot be created (" + why + ")");
        return false;
    }
    if (!WritePending(why)) {
        NoteFailure("refused the write (" + why + ")");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    if (failing_) {
        failing_ = false;
        log_.Info("Preference store " + file_.string() + " holds every change again");
    }
    return true;
}

// Logs only the first failure of a series, since a commit may be retried often; failing_ is
// cleared by the next successful write, which logs the recovery.
void PreferenceStore::NoteFailure(const std::string& what) {
    if (failing_) {
        return;
    }
    failing_ = true;
    log_.Error("Preference store " + file_.string() + " " + what +
               "; keeping changes in memory and retrying at each commit");
}

bool PreferenceStore::IsStorableKey(std::string_view key) {
    return !key.empty() && IsStorableString(key);
}

bool PreferenceStore::IsStorableFloat(float value) {
    return std::isfinite(value);
}

// Decodes each sequence to check it. For E2 82 AC the lead byte gives length 3 and point 2, the
// next byte makes it 0x82 and the last 0x20AC, which is above the smallest three-byte point 0x800
// and so accepted. C0 80 decodes to 0, below 0x80, and is refused as overlong.
bool PreferenceStore::IsStorableString(std::string_view value) {
    std::size_t i = 0;
    while (i < value.size()) {
        auto lead = static_cast<unsigned char>(value[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t point = 0;
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
            smallest = 0x10000;
        } else {
            // Reached by a continuation byte without a lead, 0x80 to 0xBF, and by 0xF8 and above.
            return false;
        }
        // A sequence cut off by the end of the string is refused before its bytes are read; i is
        // below the size here, so the subtraction cannot wrap.
        if (value.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(value[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points past Unicode are not UTF-8.
        if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Connects to file_, first dealing with whatever is already there. With load set, the file's
// values replace values_, but only after Probe has read the file to its end. A directory or other
// special file is refused, not moved aside.
bool PreferenceStore::Attach(bool load, std::string& why) {
    if (file_.empty()) {
        why = "no store file was opened";
        return false;
    }
    std::error_code ec;
    auto status = std::filesystem::status(file_, ec);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status)) {
            why = "the path is not a regular file";
            return false;
        }
        const std::filesystem::path wal = WithSuffix(file_, "-wal");
        const std::filesystem::path shm = WithSuffix(file_, "-shm");
        // Noted before Probe, because opening a database in WAL mode can itself create these
        // files.
        const bool hadWal = Exists(wal);
        const bool hadShm = Exists(shm);
        Values loaded;
        std::string unreadable;
        if (Probe(load ? &loaded : nullptr, unreadable)) {
            if (load) {
                values_ = std::move(loaded);
            }
        } else {
            // Only what was there before our look is kept; the look itself may leave empty journal files.
            if (!hadWal) {
                std::filesystem::remove(wal, ec);
            }
            if (!hadShm) {
                std::filesystem::remove(shm, ec);
            }
            if (!SetAside(unreadable)) {
                why = "an unreadable store is in the way and cannot be moved aside";
                return false;
            }
        }
    }
    return Connect(why);
}

// Decides whether the file is an intact store, opening it read-only so that a foreign or damaged
// file is not changed. With loaded null the rows are still stepped through, so read errors show
// up, but nothing is kept.
bool PreferenceStore::Probe(Values* loaded, std::string& why) const {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READONLY,
                             vfsName_.empty() ? nullptr : vfsName_.c_str());
    // Takes ownership before the result is checked, since SQLite can return a handle that needs
    // closing even when opening fails. The statements below are declared later and so are
    // finalized before it closes.
    Database db(raw);
    if (rc != SQLITE_OK) {
        why = ErrorOf(raw, rc);
        return false;
    }
    // Closing the last connection would normally fold the -wal into the database; this look should
    // leave both as they were.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto prepare = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr);
        return Statement(statement);
    };

    // SQLite reads the file only when first needed, so a file that is no database at all fails
    // here and not at the open. A database that never set an id reports 0 and is refused below.
    Statement applicationId = prepare("PRAGMA application_id");
    if (!applicationId || sqlite3_step(applicationId.get()) != SQLITE_ROW) {
        why = sqlite3_errmsg(raw);
        return false;
    }
    if (sqlite3_column_int(applicationId.get(), 0) != kApplicationId) {
        why = "not a preference store";
        return false;
    }

    // The full check, not the quick one: rows out of key order read fine but would break every upsert.
    Statement check = prepare("PRAGMA integrity_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        why = sqlite3_errmsg(raw);
        return false;
    }
    auto verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        why = std::string("damaged: ") + (verdict ? verdict : "no verdict");
        return false;
    }

    Statement rows = prepare("SELECT key, type, value FROM prefs");
    if (!rows) {
        why = sqlite3_errmsg(raw);
        return false;
    }
    int skipped = 0;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (!loaded) {
            continue;
        }
        sqlite3_stmt* row = rows.get();
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        int type = sqlite3_column_int(row, 1);
        int storage = sqlite3_column_type(row, 2);
        // A row this build cannot read is left in the file untouched rather than costing the whole store.
        bool readable = sqlite3_column_type(row, 0) == SQLITE_TEXT && IsStorableKey(key);
        if (readable && type == kTypeInt && storage == SQLITE_INTEGER) {
            sqlite3_int64 value = sqlite3_column_int64(row, 2);
            // SQLite integers have 64 bits: 2147483648 is one past the largest int, so its row is
            // skipped instead of wrapping.
            readable = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
            if (readable) {
                loaded->insert_or_assign(std::move(key), static_cast<int>(value));
            }
        } else if (readable && type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            auto value = static_cast<float>(sqlite3_column_double(row, 2));
            readable = IsStorableFloat(value);
            if (readable) {
                loaded->insert_or_assign(std::move(key), value);
            }
        } else if (readable && type == kTypeString && storage == SQLITE_TEXT) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            loaded->insert_or_assign(
                std::move(key), std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
        } else {
            readable = false;
        }
        skipped += readable ? 0 : 1;
    }
    // The loop also ends on an error. The file then counts as unreadable, and Attach discards the
    // rows gathered so far.
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(raw);
        return false;
    }
    if (skipped > 0) {
        log_.Error("Preference store " + file_.string() + " skipped " + std::to_string(skipped) +
                   " rows it cannot read");
    }
    return true;
}

// Renames the store and its journals to a free name with a time stamp. False makes Attach stop
// before Connect.
bool PreferenceStore::SetAside(const std::string& why) {
    std::string stamp = ".unreadable-" + LocalTimestamp();
    std::filesystem::path aside = WithSuffix(file_, stamp);
    // A name is free only if none of the three files exists under it, because rename would replace
    // an existing file. The first retry ends in "-2", the next in "-3".
    for (int n = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")) || Exists(WithSuffix(aside, "-shm"));
         ++n) {
        aside = WithSuffix(file_, stamp + "-" + std::to_string(n));
    }
    // The journal files go along: a -wal left behind would be replayed onto the fresh store.
    for (std::string_view suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(file_, suffix);
        if (!suffix.empty() && !Exists(from)) {
            continue;
        }
        std::error_code ec;
        std::filesystem::rename(from, WithSuffix(aside, suffix), ec);
        if (ec) {
            log_.Error("Preference store " + from.string() + " cannot be read (" + why +
                       ") nor moved aside to " + WithSuffix(aside, suffix).string() + " (" + ec.message() +
                       ")");
            return false;
        }
    }
    log_.Error("Preference store " + file_.string() + " cannot be read (" + why + "); moved it aside to " +
               aside.string() + " and started an empty store");
    return true;
}

bool PreferenceStore::Connect(std::string& why) {
    // Must be asked before the open below, which may create the file.
    bool creating = !Exists(file_);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             vfsName_.empty() ? nullptr : vfsName_.c_str());
    db_.reset(raw);
    // The reason is taken by value because SQLite's error text belongs to the connection: it is
    // copied before Disconnect closes it. The files are removed only after closing, and only if
    // this call was creating them.
    auto fail = [&](std::string reason) {
        why = std::move(reason);
        Disconnect();
        if (creating) {
            // A half-made file of ours holds nothing; left behind it would be set aside as unreadable.
            std::error_code ec;
            for (std::string_view suffix : {"", "-wal", "-shm"}) {
                std::filesystem::remove(WithSuffix(file_, suffix), ec);
            }
        }
        return false;
    };
    if (rc != SQLITE_OK) {
        return fail(ErrorOf(raw, rc));
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    // WAL with synchronous=NORMAL: a commit is a single append without a sync, so a frame's commit stays
    // cheap; a killed process loses nothing committed, and a power cut can at worst drop the last commits,
    // never corrupt the file.
    sqlite3_stmt* walMode = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA journal_mode = WAL", -1, &walMode, nullptr);
    Statement walStatement(walMode);
    // SQLite reports the resulting mode as a row and not as an error when it cannot switch, so the
    // text has to be compared as well.
    if (!walMode || sqlite3_step(walMode) != SQLITE_ROW) {
        return fail(sqlite3_errmsg(raw));
    }
    auto mode = reinterpret_cast<const char*>(sqlite3_column_text(walMode, 0));
    if (!mode || std::string_view(mode) != "wal") {
        return fail(std::string("no write-ahead log (journal mode ") + (mode ? mode : "unknown") + ")");
    }
    // The mode text belongs to this statement, so it is finalized only after the comparison.
    walStatement.reset();
    // This setting belongs to the connection and is not saved in the file, so every Connect has to
    // make it.
    if (sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(raw));
    }
    if (creating && sqlite3_exec(raw, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(raw));
    }

    // These statements live as long as the connection, which the persistent flag tells SQLite.
    // Preparing them needs the prefs table, so this comes after the schema is created.
    auto prepare = [&](Statement& target, const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        target.reset(statement);
        return statement != nullptr;
    };
    // The chain stops at the first failure, so the error text below describes that statement.
    // BEGIN IMMEDIATE takes the write lock at once, so a lock held by another process shows up
    // before any row is touched.
    bool prepared =
        prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") && prepare(rollback_, "ROLLBACK") &&
        prepare(upsert_,
                "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
        prepare(delete_, "DELETE FROM prefs WHERE key = ?1") && prepare(deleteAll_, "DELETE FROM prefs");
    if (!prepared) {
        return fail(sqlite3_errmsg(raw));
    }
    return true;
}

// Resets on failure too, so the statement can be used again at the next commit. Clearing the
// bindings drops the pointers to keys and texts that were bound without copying.
bool PreferenceStore::Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

// Writes everything pending or nothing: clear the table if asked, then one delete or upsert per
// dirty key, then commit. The first failed step skips the rest. It leaves dirty_ and clearAll_ to
// Commit.
bool PreferenceStore::WritePending(std::string& why) {
    sqlite3* db = db_.get();
    bool ok = Step(begin_.get()) && (!clearAll_ || Step(deleteAll_.get()));
    for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
        auto bindKey = [&](sqlite3_stmt* statement) {
            // SQLITE_STATIC makes SQLite use the key's own memory, which is fine because neither
            // dirty_ nor values_ changes before Step has cleared the binding.
            sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        };
        auto it = values_.find(*key);
        if (it == values_.end()) {
            bindKey(delete_.get());
            ok = Step(delete_.get());
            continue;
        }
        sqlite3_stmt* upsert = upsert_.get();
        bindKey(upsert);
        if (const int* number = std::get_if<int>(&it->second)) {
            sqlite3_bind_int(upsert, 2, kTypeInt);
            sqlite3_bind_int(upsert, 3, *number);
        } else if (const float* real = std::get_if<float>(&it->second)) {
            sqlite3_bind_int(upsert, 2, kTypeFloat);
            // Widening a float to double is exact, so narrowing it in Probe gives the same number.
            sqlite3_bind_double(upsert, 3, *real);
        } else {
            const auto& text = std::get<std::string>(it->second);
            sqlite3_bind_int(upsert, 2, kTypeString);
            sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        ok = Step(upsert);
    }
    ok = ok && Step(commit_.get());
    if (!ok) {
        // Read before the rollback, which would overwrite the message.
        why = sqlite3_errmsg(db);
        // SQLite rolls back by itself after most write errors, but not after all of them.
        if (!sqlite3_get_autocommit(db)) {
            Step(rollback_.get());
        }
    }
    return ok;
}

// Statements are finalized before their connection closes. Empty handles are fine, so this also
// cleans up after a half-finished Connect; the null db_ makes the next Commit with changes attach
// again.
void PreferenceStore::Disconnect() {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    db_.reset();
}

}  // namespace mirevo
