#pragma once
// The saved store's SQLite file, used only by PrefsStore: it checks the file at open, loads
// every row at once and commits a batch of changed keys in one transaction.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/prefs/prefs_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sp {

class PrefsDb {
  public:
    using Value = prefs_value::Value;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // A key's value, or none when it was deleted since the last commit; dirty while it waits
    // for the next one. Deleted keys stay until then, so setting a key again allocates nothing.
    struct Entry {
        std::optional<Value> value;
        bool dirty = false;
    };
    // Transparent hash and equality so string_view lookups do not allocate.
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    using Row = Map::value_type;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    enum class Status { ok, corrupt, unwritable };
    struct Outcome {
        Status status = Status::ok;
        std::string why;
        bool ok() const { return status == Status::ok; }
    };

    PrefsDb();
    ~PrefsDb();
    PrefsDb(const PrefsDb&) = delete;
    PrefsDb& operator=(const PrefsDb&) = delete;

    // Opens or creates the file, checks it is a valid store and loads its rows into values;
    // unreadable rows are logged, skipped and reported through stray. A row keeps the kind its
    // value is stored as, whatever its kind column says. When the file is not a valid store,
    // values holds every row that could still be read. On failure the file stays open until
    // this object dies, so a damaged file can be moved aside before SQLite tidies up.
    Outcome open(const std::filesystem::path& file, Map& values, bool& stray);
    // Loads a store that cannot be written, changing nothing on disk.
    static Outcome read(const std::filesystem::path& file, Map& values, bool& stray);
    // Commits a wipe (first, if asked) and every changed row in one transaction: its value, or
    // its deletion when it has none.
    Outcome write(std::span<Row* const> changed, bool wipe);

  private:
    struct ConnCloser {
        void operator()(sqlite3* c) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* s) const;
    };
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    static int on_commit(void* self, sqlite3* conn, const char* db, int frames);
    void close_journal();
    Outcome connect(const char* name, int flags);
    Outcome check_and_load(Map& values, bool& stray, bool& has_table) const;
    Outcome check_tables(bool& has_table) const;
    Outcome check_columns() const;
    Outcome setup(bool has_table);
    void warm_up();
    int write_row(const Row& row, bool& staged);
    void salvage(Map& values) const;
    static std::optional<Value> decode(sqlite3_stmt* row, std::string& why);

    std::unique_ptr<sqlite3, ConnCloser> conn_;  // first, so the statements finalize before it
    Stmt begin_, commit_, rollback_, stage_, merge_, unstage_, erase_, erase_all_;
    int wal_frames_ = -1;  // frames in the journal after this connection's last commit
};

}  // namespace sp
