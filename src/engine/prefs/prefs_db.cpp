#include "engine/prefs/prefs_db.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/prefs/sqlite_heap.h"
#include "engine/util/log.h"

namespace sp {

namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 50;  // another process briefly holding the file
// The rows of the commit run while the store opens: more and longer than a frame's.
constexpr int kWarmUpRows = 32;
constexpr size_t kWarmUpKey = 48;
constexpr size_t kWarmUpText = 256;
// Spare blocks of every size up to a page, about 240 KiB in all: a frame's commit that needs
// a few blocks more of a size than the warm-up did still takes nothing from the heap.
constexpr struct { size_t up_to, blocks; } kReserve[] = {{1024, 8}, {8192, 4}};
constexpr const char* kKinds[] = {"int", "float", "string"};  // by Value index
// SQLite's own automatic checkpoint, kept: the commit hook below replaces the one it uses.
constexpr int kCheckpointFrames = 1000;
// A journal this short stays when the store closes; the next open reads it back. Copying it
// into the file at every close would cost two disk syncs and the journal's re-creation.
constexpr int kKeptFrames = 64;

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value)";
// Set keys are staged in a temporary table and merged by one statement: the kind check builds
// a lookup table each time a statement runs, far too costly to pay once per key.
constexpr const char* kStageTableSql =
    "CREATE TEMP TABLE IF NOT EXISTS staged(key TEXT NOT NULL, kind TEXT NOT NULL, value)";
constexpr const char* kMergeSql =
    "INSERT INTO main.prefs(key, kind, value) SELECT key, kind, value FROM temp.staged WHERE true "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

using Outcome = PrefsDb::Outcome;
using Status = PrefsDb::Status;

// Damage and "not a database" mean the file must go; anything else is the disk's fault.
Outcome failure(int rc, sqlite3* conn, std::string_view what) {
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    return {damaged ? Status::corrupt : Status::unwritable,
            concat(what, ": ", conn ? sqlite3_errmsg(conn) : sqlite3_errstr(rc))};
}

sqlite3_stmt* prepare(sqlite3* conn, const char* sql, int& rc, unsigned flags = 0) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v3(conn, sql, -1, flags, &s, nullptr);
    return s;
}

// Steps a statement to its end, ignoring rows, and leaves it ready to run again.
int run(sqlite3_stmt* s) {
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The next row of a statement, unless preparing it or an earlier step failed.
int next_row(sqlite3_stmt* s, int rc) {
    return rc == SQLITE_OK || rc == SQLITE_ROW ? sqlite3_step(s) : rc;
}

std::string column_string(sqlite3_stmt* s, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, col)))
                : std::string();
}

const char* type_name(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "integer";
        case SQLITE_FLOAT:
            return "real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "blob";
        default:
            return "null";
    }
}

// Owner-only access; false when the file exists but its mode cannot be changed. Opened without
// following links, so a link planted in the folder never changes another file's mode.
bool restrict_access(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    ((st.st_mode & 0777) == 0600 || ::fchmod(fd, 0600) == 0);
    ::close(fd);
    return ok;
}

// A read-only URI: "immutable" needs no -shm, which a read-only folder could not hold.
std::string immutable_uri(const fs::path& p) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file:";
    for (const char c : p.string()) {
        if (c == '%' || c == '?' || c == '#') {
            out += '%';
            out += kHex[(c >> 4) & 0xf];
            out += kHex[c & 0xf];
        } else {
            out += c;
        }
    }
    return out + "?immutable=1";
}

// A new store is made under another name and moved into place once it is on the disk, so its
// first page needs no rollback journal (three syncs and a deletion fewer): a power cut leaves
// no store or an empty one, never part of one. False leaves the making to SQLite.
bool make_empty_store(const fs::path& file) {
    sqlite_heap::install();  // before SQLite starts
    const fs::path draft = fs::path(file) += ".new";
    ::unlink(draft.c_str());  // left by a run cut short; a link there is removed, not followed
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(draft.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw,
                          "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; "
                          "PRAGMA journal_mode=WAL",
                          nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    bool ok = rc == SQLITE_OK;
    if (ok) {
        const int fd = ::open(draft.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        ok = fd >= 0 && ::fdatasync(fd) == 0;
        if (fd >= 0) ::close(fd);
    }
    ok = ok && ::renameat2(AT_FDCWD, draft.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0;
    if (!ok) ::unlink(draft.c_str());
    return ok;
}

}  // namespace

void PrefsDb::ConnCloser::operator()(sqlite3* c) const {
    sqlite3_close(c);
}
void PrefsDb::StmtFinalizer::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

PrefsDb::PrefsDb() = default;
PrefsDb::~PrefsDb() {
    close_journal();
}

int PrefsDb::on_commit(void* self, sqlite3* conn, const char* db, int frames) {
    static_cast<PrefsDb*>(self)->wal_frames_ = frames;
    if (frames >= kCheckpointFrames)
        sqlite3_wal_checkpoint_v2(conn, db, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

// What this connection committed is on the disk once it closes, as a checkpoint would leave
// it: a short journal is synced and kept, a long one is copied into the file and emptied.
void PrefsDb::close_journal() {
    if (!conn_ || wal_frames_ < 0) return;
    sqlite3* c = conn_.get();
    if (wal_frames_ > kKeptFrames &&
        sqlite3_wal_checkpoint_v2(c, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
            SQLITE_OK)
        return;
    sqlite3_file* wal = nullptr;
    if (sqlite3_file_control(c, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal) == SQLITE_OK && wal &&
        wal->pMethods && wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL) != SQLITE_OK)
        log("prefs: cannot sync the journal of ", sqlite3_db_filename(c, "main"));
}

Outcome PrefsDb::open(const fs::path& file, Map& values, bool& stray) {
    struct stat st {};
    const bool absent = ::lstat(file.c_str(), &st) != 0 && errno == ENOENT;
    // A new or empty file (the first run in a folder) holds nothing to check or load.
    if (absent) make_empty_store(file);
    const bool empty = absent || st.st_size == 0;
    Outcome o =
        connect(file.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
    if (!o.ok()) return o;
    if (!restrict_access(file)) log("prefs: cannot make ", file.string(), " private to its owner");
    sqlite3_busy_timeout(conn_.get(), kBusyTimeoutMs);
    bool has_table = false;
    values.clear();
    stray = false;
    if (!empty) o = check_and_load(values, stray, has_table);
    if (o.ok() && sqlite3_db_readonly(conn_.get(), "main") == 1)
        o = {Status::unwritable, "the file is read-only"};
    if (o.ok()) o = setup(has_table);
    if (o.status == Status::corrupt) salvage(values);
    if (!o.ok()) return o;
    for (const char* side : {"-wal", "-shm"})
        restrict_access(fs::path(file) += side);
    return o;
}

Outcome PrefsDb::read(const fs::path& file, Map& values, bool& stray) {
    // The last changes may still sit in the journal a store keeps when it closes: read through
    // it where SQLite can, else the file alone.
    std::error_code ec;
    const uintmax_t journal = fs::file_size(fs::path(file) += "-wal", ec);
    if (!ec && journal > 0) {
        PrefsDb db;
        Outcome o = db.connect(file.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW);
        bool has_table = false;
        if (o.ok()) o = db.check_and_load(values, stray, has_table);
        if (o.ok()) return o;
        log("prefs: cannot read the journal of ", file.string(), " (", o.why,
            "); reading the file without its latest changes");
    }
    PrefsDb db;
    Outcome o = db.connect(immutable_uri(file).c_str(),
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW);
    bool has_table = false;
    if (o.ok()) o = db.check_and_load(values, stray, has_table);
    if (!o.ok()) values.clear();
    return o;
}

Outcome PrefsDb::connect(const char* name, int flags) {
    sqlite_heap::install();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name, &raw, flags, nullptr);
    conn_.reset(raw);  // closed even when opening failed
    return rc == SQLITE_OK ? Outcome{} : failure(rc, raw, "cannot open it");
}

Outcome PrefsDb::check_and_load(Map& values, bool& stray, bool& has_table) const {
    values.clear();
    stray = false;
    std::string verdict = "no answer";
    int rc = SQLITE_OK;
    Stmt check(prepare(conn_.get(), "PRAGMA quick_check(1)", rc));
    if ((rc = next_row(check.get(), rc)) == SQLITE_ROW) verdict = column_string(check.get(), 0);
    if (rc != SQLITE_ROW) return failure(rc, conn_.get(), "cannot read it");
    if (verdict != "ok") {
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // one log line
        return {Status::corrupt, concat("integrity check: ", verdict)};
    }
    Outcome o = check_tables(has_table);
    if (!o.ok() || !has_table) return o;

    Stmt rows(prepare(conn_.get(), "SELECT key, kind, value FROM prefs", rc));
    while ((rc = next_row(rows.get(), rc)) == SQLITE_ROW) {
        std::string key = column_string(rows.get(), 0);
        const std::string kind = column_string(rows.get(), 1);
        std::string why;
        if (std::optional<Value> v = decode(rows.get(), why)) {
            values.insert_or_assign(std::move(key), Entry{std::move(*v)});
            continue;
        }
        stray = true;
        log("prefs: skipped key '", key, "': ", why, " (kind ", kind, ", value of type ",
            type_name(sqlite3_column_type(rows.get(), 2)), ")");
    }
    return rc == SQLITE_DONE ? Outcome{} : failure(rc, conn_.get(), "cannot read it");
}

// A store holds the one table prefs, or nothing yet.
Outcome PrefsDb::check_tables(bool& has_table) const {
    int rc = SQLITE_OK;
    Stmt tables(prepare(conn_.get(),
                        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                        "'sqlite\\_%' ESCAPE '\\'",
                        rc));
    while ((rc = next_row(tables.get(), rc)) == SQLITE_ROW) {
        const std::string name = column_string(tables.get(), 0);
        if (name != "prefs") return {Status::corrupt, concat("unexpected table ", name)};
        has_table = true;
    }
    if (rc != SQLITE_DONE) return failure(rc, conn_.get(), "cannot read its schema");
    return has_table ? check_columns() : Outcome{};
}

Outcome PrefsDb::check_columns() const {
    struct Column {
        const char* name;
        const char* type;
        int not_null;
        int pk;  // position in the primary key, 0 when not in it
    };
    static constexpr Column kColumns[] = {
        {"key", "TEXT", 0, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 0, 0}};
    const Outcome other{Status::corrupt, "table prefs has other columns"};
    int rc = SQLITE_OK;
    Stmt info(prepare(conn_.get(), "PRAGMA table_info(prefs)", rc));
    size_t n = 0;
    while ((rc = next_row(info.get(), rc)) == SQLITE_ROW) {
        if (n >= std::size(kColumns)) return other;
        const Column& want = kColumns[n++];
        if (column_string(info.get(), 1) != want.name ||
            sqlite3_stricmp(column_string(info.get(), 2).c_str(), want.type) != 0 ||
            sqlite3_column_int(info.get(), 3) != want.not_null ||
            sqlite3_column_int(info.get(), 5) != want.pk)
            return other;
    }
    if (rc != SQLITE_DONE) return failure(rc, conn_.get(), "cannot read its schema");
    return n == std::size(kColumns) ? Outcome{} : other;
}

// Every row that can still be read from a table prefs of any shape. A scan that stops at a
// damaged page is followed by one from the other end, which reaches the rows past it.
void PrefsDb::salvage(Map& values) const {
    values.clear();
    // Lets SQLite read a file shorter than its header says (a cut-off copy) instead of
    // refusing it whole. This connection writes nothing more: the file is set aside.
    sqlite3_exec(conn_.get(), "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    for (const char* sql : {"SELECT key, kind, value FROM prefs",
                            "SELECT key, kind, value FROM prefs ORDER BY rowid DESC"}) {
        int rc = SQLITE_OK;
        Stmt rows(prepare(conn_.get(), sql, rc));
        while ((rc = next_row(rows.get(), rc)) == SQLITE_ROW) {
            if (sqlite3_column_type(rows.get(), 0) == SQLITE_NULL) continue;
            std::string why;
            if (std::optional<Value> v = decode(rows.get(), why))
                values.try_emplace(column_string(rows.get(), 0), Entry{std::move(*v)});
        }
        if (rc == SQLITE_DONE) return;
    }
}

// The value as the kind it is stored as. The kind column only says what the writer meant;
// readers of another kind convert clean numbers (prefs_value), so a hand-edited "4321" for
// an int key is not lost. Numbers too large for their kind are kept as their text.
std::optional<PrefsDb::Value> PrefsDb::decode(sqlite3_stmt* row, std::string& why) {
    switch (sqlite3_column_type(row, 2)) {
        case SQLITE_INTEGER: {
            const int64_t i = sqlite3_column_int64(row, 2);
            if (i >= std::numeric_limits<int32_t>::min() &&
                i <= std::numeric_limits<int32_t>::max())
                return Value(static_cast<int32_t>(i));
            return Value(column_string(row, 2));
        }
        case SQLITE_FLOAT: {
            // A float widened to double narrows back exactly; only foreign doubles overflow.
            const double d = sqlite3_column_double(row, 2);
            const float f = static_cast<float>(d);
            if (std::isfinite(f) || !std::isfinite(d)) return Value(f);
            return Value(column_string(row, 2));
        }
        case SQLITE_TEXT:
            return Value(column_string(row, 2));
        default:
            why = "no int, float or string value";
            return std::nullopt;
    }
}

Outcome PrefsDb::setup(bool has_table) {
    sqlite3* c = conn_.get();
    // Set first: a new file's switch to WAL is a rollback-journal commit, synced less often.
    int rc = sqlite3_exec(c, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc, c, "cannot set its journal");
    Stmt journal(prepare(c, "PRAGMA journal_mode=WAL", rc));
    if ((rc = next_row(journal.get(), rc)) != SQLITE_ROW)
        return failure(rc, c, "cannot set its journal");
    const std::string mode = column_string(journal.get(), 0);
    if (mode != "wal") log("prefs: WAL journal unavailable, using ", mode);
    journal.reset();
    if (mode == "wal") {
        sqlite3_db_config(c, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_wal_hook(c, &PrefsDb::on_commit, this);
    }
    for (const char* sql :
         {"PRAGMA temp_store=MEMORY", has_table ? "" : kCreateSql, kStageTableSql}) {
        rc = sqlite3_exec(c, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(rc, c, "cannot create its table");
    }

    // Prepared once, reused by every flush.
    const std::pair<Stmt*, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&stage_, "INSERT INTO temp.staged(key, kind, value) VALUES (?1, ?2, ?3)"},
        {&merge_, kMergeSql},
        {&unstage_, "DELETE FROM temp.staged"},
        {&erase_, "DELETE FROM main.prefs WHERE key = ?1"},
        {&erase_all_, "DELETE FROM main.prefs"}};
    for (const auto& [stmt, sql] : statements) {
        stmt->reset(prepare(c, sql, rc, SQLITE_PREPARE_PERSISTENT));
        if (rc != SQLITE_OK) return failure(rc, c, "cannot prepare its statements");
    }
    warm_up();
    for (const auto& r : kReserve)
        sqlite_heap::reserve(r.up_to, r.blocks);
    return {};
}

// A commit's statements run once while the store opens and are rolled back: SQLite makes the
// buffers and temporary tables a commit needs now, and the frames reuse them (sqlite_heap).
void PrefsDb::warm_up() {
    if (run(begin_.get()) != SQLITE_OK) return;
    const std::string text(kWarmUpText, 'w');
    const std::string_view key(text.data(), kWarmUpKey);
    for (int i = 0; i < kWarmUpRows; ++i) {
        sqlite3_bind_text64(stage_.get(), 1, key.data(), key.size() - i, SQLITE_STATIC,
                            SQLITE_UTF8);
        sqlite3_bind_text(stage_.get(), 2, kKinds[2], -1, SQLITE_STATIC);
        sqlite3_bind_text64(stage_.get(), 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        run(stage_.get());
    }
    run(merge_.get());
    run(unstage_.get());
    sqlite3_bind_text64(erase_.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    run(erase_.get());
    run(rollback_.get());
    for (sqlite3_stmt* s : {stage_.get(), erase_.get()})
        sqlite3_clear_bindings(s);
}

Outcome PrefsDb::write(std::span<Row* const> changed, bool wipe) {
    if (!begin_) return {Status::unwritable, "not open"};
    int rc = run(begin_.get());
    if (rc == SQLITE_OK && wipe) rc = run(erase_all_.get());
    bool staged = false;
    for (auto it = changed.begin(); rc == SQLITE_OK && it != changed.end(); ++it)
        rc = write_row(**it, staged);
    if (rc == SQLITE_OK && staged) rc = run(merge_.get());
    if (rc == SQLITE_OK && staged) rc = run(unstage_.get());
    if (rc == SQLITE_OK) rc = run(commit_.get());
    if (rc == SQLITE_OK) return {};
    Outcome o = failure(rc, conn_.get(), "cannot save changes");  // before ROLLBACK resets it
    if (!sqlite3_get_autocommit(conn_.get())) run(rollback_.get());
    return o;
}

// Deletes a key now, or stages its value for the merge. Bound in place: the row outlives the
// statement's run.
int PrefsDb::write_row(const Row& row, bool& staged) {
    const std::string& key = row.first;
    const std::optional<Value>& v = row.second.value;
    staged = staged || v;
    sqlite3_stmt* s = v ? stage_.get() : erase_.get();
    sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (v) {
        sqlite3_bind_text(s, 2, kKinds[v->index()], -1, SQLITE_STATIC);
        if (const auto* i = std::get_if<int32_t>(&*v)) sqlite3_bind_int(s, 3, *i);
        if (const auto* f = std::get_if<float>(&*v)) sqlite3_bind_double(s, 3, *f);
        if (const auto* str = std::get_if<std::string>(&*v))
            sqlite3_bind_text64(s, 3, str->data(), str->size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return run(s);
}

}  // namespace sp
