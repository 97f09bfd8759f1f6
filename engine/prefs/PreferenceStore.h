#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mirevo {

class Log;

/// The saved key-value store of the game. Every read comes from memory; every write lands in memory at once
/// and reaches the SQLite file at the next Commit, all changes of a frame in one transaction.
/// A key holds one value of one type; main thread only.
class PreferenceStore {
public:
    enum class ValueType { Int, Float, String };

    explicit PreferenceStore(Log& log);
    /// Commits what is pending, then closes.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Opens or creates the store file (and its folder). Never throws. A file that cannot be read as our
    /// store (corrupt, truncated, zero bytes, not a database, another schema) is moved aside next to it as
    /// "<name>.unreadable-<local time>" with its -wal and -shm, the failure is logged with both paths, and a
    /// fresh empty store takes its place. Returns false only when no store file can be created at all: the
    /// store then runs from memory and tries again at each Commit. A store already open is committed and
    /// closed first. vfsName picks a registered SQLite VFS (tests use one that refuses writes); empty means
    /// the default one.
    bool Open(const std::filesystem::path& file, std::string vfsName = {});

    /// A key holding another type reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    /// Setting a key of another type replaces its value and its type. What IsStorableKey, IsStorableFloat
    /// or IsStorableString refuse is logged and not stored.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::optional<ValueType> TypeOf(std::string_view key) const;
    /// In byte order.
    std::vector<std::string> Keys() const;

    /// Writes every change since the last commit in one transaction; with nothing pending it touches no
    /// file. On failure (disk full, read-only, I/O error) the changes stay pending, the failure is logged
    /// once per streak of failures, and the next Commit retries. Returns whether the disk now holds
    /// everything.
    bool Commit();
    bool HasPendingChanges() const;

    /// A key is non-empty UTF-8.
    static bool IsStorableKey(std::string_view key);
    /// NaN and the infinities have no place in the file.
    static bool IsStorableFloat(float value);
    /// Strings are UTF-8.
    static bool IsStorableString(std::string_view value);

private:
    /// Alternatives in ValueType order.
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    struct SqliteCloser {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, SqliteCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;

    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    /// Makes sure a writable store file is connected; with load, fills memory from it.
    bool Attach(bool load, std::string& why);
    /// Reads the file on a read-only connection, so a file about to be set aside stays untouched.
    bool Probe(Values* loaded, std::string& why) const;
    bool SetAside(const std::string& why);
    bool Connect(std::string& why);
    bool WritePending(std::string& why);
    bool Step(sqlite3_stmt* statement);
    void Disconnect();
    void NoteFailure(const std::string& what);

    Log& log_;
    std::filesystem::path file_;
    std::string vfsName_;
    Values values_;
    /// Keys changed since the last commit: written if present in values_, deleted otherwise.
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    bool failing_ = false;

    Database db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
};

}  // namespace mirevo
