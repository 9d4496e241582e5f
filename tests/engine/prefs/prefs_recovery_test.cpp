// Damaged, foreign, unwritable and abandoned stores.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/prefs/prefs_fixture.h"
#include "engine/prefs/prefs_store.h"
#include "engine/util/log.h"

namespace sp::test {
namespace {

using PrefsRecoveryTest = PrefsFolderTest;

// Runs SQL on a store file directly, as another program would.
void exec_sql(const fs::path& file, const char* sql) {
    // sqlite3_open creates a missing file but no folder, so callers make the folder first. An
    // ASSERT in this helper returns from the helper alone, and the calling test goes on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// A row as "kind typeof(value) value", or "" when absent.
std::string raw_row(const fs::path& file, const std::string& key) {
    // The file is opened read-only so that looking at a row cannot change it. typeof(value)
    // reports how SQLite stored the value, apart from what the kind column says: a row of kind
    // string holding the text 4321 gives "string text 4321".
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT kind || ' ' || typeof(value) || ' ' || value FROM prefs "
                           "WHERE key = ?1",
                           -1, &s, nullptr);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the key's bytes.
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    // The close stands outside the if because a failed open can still hand back a handle that has
    // to be released.
    sqlite3_close(db);
    return out;
}

// The value column has no declared type, so SQLite keeps each value in the form it was inserted:
// '7' stays text even when kind is 'int'. The rows that disagree with their kind depend on this.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value);";

// Gives the permission bits of the file that a link leads to, or 0 when stat fails, which can
// never pass for an expected mode such as 0600.
unsigned mode_of(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// Files that are not a valid store, each made in a fresh folder, and the rows that can
// still be read from them.
struct Damage {
    // Serves as the trace label and as the name of the case's own subfolder.
    const char* name;
    // Creates the file at the given path; the folder already exists by then.
    void (*make)(const fs::path& file);
    // Keys, not whole rows, that must still be present after the store has been replaced.
    std::vector<std::string> kept;
};

// The seed is fixed, so each run gets the same 8192 bytes, and unsigned arithmetic wraps without
// undefined behaviour. The first step gives x = 3554416254, whose top byte is 211, whereas a
// SQLite file begins with the letter S.
void make_garbage(const fs::path& file) {
    std::string bytes(8192, '\0');
    uint32_t x = 12345;
    for (char& c : bytes)
        c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    write_bytes(file, bytes);
}

// This is a sound SQLite file whose prefs table has other columns. With no key or kind column
// there is nothing to carry over, so its list of kept keys is empty.
void make_foreign_schema(const fs::path& file) {
    exec_sql(file,
             "CREATE TABLE prefs(id INTEGER PRIMARY KEY, data BLOB); INSERT INTO prefs "
             "VALUES (1, x'00');");
}

// The values matter as well as the keys: the test reads back 4321 and "ann" from the replacement
// store.
constexpr const char* kTwoRows =
    "INSERT INTO prefs VALUES ('Coins', 'int', 4321), "
    "('playername', 'string', 'ann');";

// The prefs table itself has the usual shape here; the second table alone makes the file count as
// invalid.
void make_extra_table(const fs::path& file) {
    exec_sql(file, concat(kSchema, kTwoRows, "CREATE TABLE scores(x);").c_str());
}

// The three usual columns keep their names beside the additional one, so both rows can still be
// read by column.
void make_extra_column(const fs::path& file) {
    exec_sql(file,
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value, note);"
             "INSERT INTO prefs VALUES ('Coins', 'int', 4321, 'x'), "
             "('playername', 'string', 'ann', NULL);");
}

void make_odd_kind(const fs::path& file) {
    exec_sql(file, concat(kSchema, kTwoRows,
                          "PRAGMA ignore_check_constraints = 1;"
                          "INSERT INTO prefs VALUES ('odd', 'blob', x'0102');")
                       .c_str());
}

// A real store of 300 rows with the file cut short or a page in its middle overwritten.
void make_rows(const fs::path& file) {
    {
        // The inner scope matters: nothing is flushed by hand, so the destructor commits the 300
        // rows, and the store has to be closed before the checkpoint below moves them. At 100
        // bytes a value they fill well over 30000 bytes, enough to span several pages.
        PrefsStore s(file.parent_path());
        for (int i = 0; i < 300; ++i)
            s.set_string(concat("key", i), std::string(100, 'v'));
    }
    // The rows go from the journal the store keeps into the file, where the damage hits them.
    exec_sql(file, "PRAGMA wal_checkpoint(TRUNCATE)");
}

// Opening with both in and out keeps the existing content, where out alone would empty the file.
// The write lands at byte 4 * 4096 = 16384, the start of the fifth page, and its 64 bytes cover
// that page's header. Rows on other pages stay readable, hence the check on the first and the last
// key.
void make_damaged_page(const fs::path& file) {
    make_rows(file);
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    const int page_size = 4096;
    f.seekp(4 * page_size);  // a leaf page between the first rows and the last
    const std::string junk(64, '\xff');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Removes 4196 bytes: the last page and the final 100 bytes of the one before it, so the file no
// longer ends on a page boundary. Only key0 is required to survive.
void make_truncated(const fs::path& file) {
    make_rows(file);
    fs::resize_file(file, fs::file_size(file) - 4096 - 100);
}

// Each case goes through the same cycle: build a bad file, open a store on it, check what was
// rescued, then open again to see that the replacement is itself a valid store.
TEST_F(PrefsRecoveryTest, InvalidFileIsSetAsideAndAFreshStoreStartsFromItsReadableRows) {
    const Damage cases[] = {
        {"garbage", make_garbage, {}},
        {"foreign_schema", make_foreign_schema, {}},
        {"extra_table", make_extra_table, {"Coins", "playername"}},
        {"extra_column", make_extra_column, {"Coins", "playername"}},
        {"odd_kind", make_odd_kind, {"Coins", "playername"}},
        {"damaged_page", make_damaged_page, {"key0", "key299"}},
        {"truncated", make_truncated, {"key0"}},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        const fs::path folder = dir_ / d.name;
        fs::create_directories(folder);
        d.make(folder / "prefs.sqlite");
        // Taken before the store opens, so that the file set aside can be compared with it byte
        // for byte.
        const std::string original = read_bytes(folder / "prefs.sqlite");
        Log::active().clear();
        {
            PrefsStore s(folder);
            EXPECT_TRUE(s.persistent());
            EXPECT_FALSE(s.has_key("odd"));
            for (const std::string& key : d.kept)
                EXPECT_TRUE(s.has_key(key)) << key;
            // Exactly one line may appear, however many rows were rescued or lost.
            EXPECT_EQ(prefs_lines(), 1);
            EXPECT_TRUE(Log::active().contains("not a valid store"));
            // Written by the destructor at the end of this scope, and read back below to show that
            // the replacement store really saves.
            s.set_int("fresh", 1);
        }
        auto aside = names_starting(folder, "prefs.sqlite.corrupt-");
        // The file set aside may have journal files of its own beside it. They are left out so
        // that the count below is about the main file alone.
        std::erase_if(
            aside, [](const std::string& n) { return n.ends_with("-wal") || n.ends_with("-shm"); });
        // This has to be an ASSERT, because aside[0] is used right after it.
        ASSERT_EQ(aside.size(), 1u);
        // The prefix searched for contains no digit, so a digit found here must come from the part
        // added after it.
        EXPECT_NE(aside[0].find_first_of("0123456789"), std::string::npos);
        EXPECT_TRUE(read_bytes(folder / aside[0]) == original);

        // The log is not cleared before this second open, so the count of one at the end of the
        // loop also shows that reopening reported nothing new.
        PrefsStore again(folder);
        EXPECT_EQ(again.get_int("fresh"), 1);
        for (const std::string& key : d.kept)
            EXPECT_TRUE(again.has_key(key)) << key;
        // Picks out the three cases that were filled with known values; the others are checked for
        // the presence of their keys only.
        if (!d.kept.empty() && d.kept[0] == "Coins") {
            EXPECT_EQ(again.get_int("Coins"), 4321);
            EXPECT_EQ(again.get_string("playername"), "ann");
        }
        EXPECT_EQ(prefs_lines(), 1);
    }
}

// Journal files left beside an invalid file must move with it. If they stayed, they would lie next
// to the fresh store under the names SQLite uses for that store's own journal.
TEST_F(PrefsRecoveryTest, InvalidFileTakesItsJournalFilesAside) {
    fs::create_directories(dir_);
    make_garbage(db_file());
    write_bytes(dir_ / "prefs.sqlite-wal", "stale wal");
    write_bytes(dir_ / "prefs.sqlite-shm", "stale shm");
    {
        PrefsStore s(dir_);
        EXPECT_TRUE(s.persistent());
        s.set_int("fresh", 1);
    }
    const auto aside = names_starting(dir_, "prefs.sqlite.corrupt-");
    // The names come back sorted, and the bare name is a prefix of the other two, so aside[0] is
    // the main file and the suffixes can be added to it.
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_EQ(read_bytes(dir_ / (aside[0] + "-wal")), "stale wal");
    EXPECT_TRUE(fs::exists(dir_ / (aside[0] + "-shm")));  // SQLite rebuilds its contents
    EXPECT_EQ(PrefsStore(dir_).get_int("fresh"), 1);
    EXPECT_EQ(prefs_lines(), 1);
}

// A row whose value disagrees with its kind column is read as what it holds; readers of
// another kind convert clean numbers. Nothing is rewritten until the game sets the key.
TEST_F(PrefsRecoveryTest, RowsOfTheWrongKindAreKeptAndConvertWhereClean) {
    // The fixture only picks the path of dir_ and does not create it, and sqlite3_open would fail
    // without the folder.
    fs::create_directories(dir_);
    exec_sql(db_file(), (std::string(kSchema) +
                         "INSERT INTO prefs VALUES ('good_int', 'int', -7), ('good_float', "
                         "'float', 1.5), ('good_str', 'string', 'ok'), ('int_text', 'int', '7'), "
                         "('int_big', 'int', 4294967296), ('int_real', 'int', 1.5), "
                         "('float_int', 'float', 3), ('float_text', 'float', 'x'), "
                         "('float_huge', 'float', 1e300), ('str_int', 'string', 5), "
                         "('Coins', 'string', '4321'), ('UnlockLevels1Campaign', 'string', '7'), "
                         "('str_blob', 'string', x'00ff'), ('null_int', 'int', NULL);")
                            .c_str());
    struct Case {
        const char* key;
        int i;    // read with the default -1
        float f;  // read with the default -2
    };
    // A number converts only if the wanted type can hold it. 4294967296 is 2^32, too big for an
    // int but exact as a float, so int_big gives -1 and 4294967296. 1.5 is not whole, so it reads
    // as an int only by default. 1e300 is beyond the largest float, so float_huge gives both
    // defaults.
    const Case cases[] = {
        {"good_int", -7, -7.0f},
        {"good_float", -1, 1.5f},
        {"int_text", 7, 7.0f},
        {"int_big", -1, 4294967296.0f},
        {"int_real", -1, 1.5f},
        {"float_int", 3, 3.0f},
        {"float_text", -1, -2.0f},
        {"float_huge", -1, -2.0f},
        {"str_int", 5, 5.0f},
        {"Coins", 4321, 4321.0f},
        {"UnlockLevels1Campaign", 7, 7.0f},
    };
    {
        PrefsStore s(dir_);
        EXPECT_TRUE(s.persistent());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(s.get_int(c.key, -1), c.i);
            EXPECT_EQ(s.get_float(c.key, -2.0f), c.f);
        }
        EXPECT_EQ(s.get_string("good_str"), "ok");
        EXPECT_EQ(s.get_string("str_int"), "5");
        // A blob and a NULL match no kind the store knows. Such a row counts as absent and is
        // logged once by key, yet it stays in the file.
        for (const char* key : {"str_blob", "null_int"}) {
            EXPECT_FALSE(s.has_key(key)) << key;
            EXPECT_EQ(Log::active().count(concat("skipped key '", key, "'")), 1) << key;
        }
        // Conversions on reading must not mark a key as changed, so this flush has nothing to
        // commit.
        s.flush();
        EXPECT_EQ(s.writes(), 0u);
    }
    // Read past the store, straight from the file: the row still has its old kind and storage
    // type, although it was served as the int 4321.
    EXPECT_EQ(raw_row(db_file(), "Coins"), "string text 4321");
    EXPECT_EQ(raw_row(db_file(), "int_big"), "int integer 4294967296");
    {
        PrefsStore s(dir_);
        s.set_int("Coins", 4400);  // the game's own write replaces the odd row
    }
    // Both the kind column and the stored type have changed, not just the value.
    EXPECT_EQ(raw_row(db_file(), "Coins"), "int integer 4400");
    {
        PrefsStore s(dir_);
        EXPECT_EQ(s.get_int("Coins"), 4400);
        s.delete_all();  // also clears the rows it could not read
    }
    // Earlier opens logged the skipped rows, so the log is cleared first. No line on this open
    // then shows that the unreadable rows are gone too, since they would be reported again.
    Log::active().clear();
    PrefsStore s(dir_);
    EXPECT_FALSE(s.has_key("good_int"));
    EXPECT_EQ(prefs_lines(), 0);
}

// A folder cannot be created below a regular file, whoever runs the test, so this case needs no
// change of user. The changes, flush and save that follow must work in memory without adding log
// lines.
TEST_F(PrefsRecoveryTest, UnwritableFolderRunsInMemoryWithOneLogLine) {
    fs::create_directories(dir_);
    write_bytes(dir_ / "file", "a regular file");
    const fs::path folder = dir_ / "file" / "sub";
    {
        PrefsStore s(folder);
        EXPECT_FALSE(s.persistent());
        // The path is still reported as asked for, even though nothing exists there.
        EXPECT_EQ(s.file(), folder / "prefs.sqlite");
        s.set_int("a", 1);
        s.flush();
        s.set_string("b", "two");
        s.delete_key("a");
        s.save();
        EXPECT_FALSE(s.has_key("a"));
        EXPECT_EQ(s.get_string("b"), "two");
        // The counter stands for commits to a file, so flushes in memory leave it at zero.
        EXPECT_EQ(s.writes(), 0u);
    }
    EXPECT_EQ(prefs_lines(), 1);
    EXPECT_TRUE(Log::active().contains("memory only"));
}

// Folder permissions do not bind root, so as root the checks run as the user "nobody".
constexpr uid_t kNobody = 65534;

// Drops root's rights for the lifetime of the object and does nothing for an ordinary user. Only
// the effective user id changes, so the real id stays root and the destructor can switch back. It
// must be destroyed before TearDown, which may need root to remove the folder.
class Unprivileged {
  public:
    // root_ is declared before ok_ and so is set first; ok_ relies on that. For an ordinary user
    // the || stops early and ok_ is true without any switch.
    Unprivileged() : root_(::geteuid() == 0), ok_(!root_ || ::seteuid(kNobody) == 0) {}
    ~Unprivileged() {
        // Going on as the wrong user would distort the tests that follow, so the whole run ends
        // here.
        if (root_ && ok_ && ::seteuid(0) != 0) std::abort();
    }
    // A copy would switch the user back a second time, or too early.
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    bool ok() const { return ok_; }

  private:
    // Whether the process was root when the object was made, and so whether there is anything to
    // undo.
    bool root_;
    bool ok_;
};

TEST_F(PrefsRecoveryTest, ReadOnlyFolderRunsInMemoryWithItsSavedValues) {
    const fs::path folder = dir_ / "read only #?%";  // characters a file URI must escape
    // The temporary store is destroyed at the end of this statement, which commits the value while
    // the folder can still be written.
    PrefsStore(folder).set_int("saved", 5);
    // Everyone may read and enter, no one may write. As root, "nobody" plays the owner of the
    // store's files.
    if (::geteuid() == 0) {
        // The store's files are readable by their owner only, so without the change of owner
        // "nobody" could not read the saved value. This has to happen while the process is still
        // root.
        for (const auto& entry : fs::directory_iterator(folder)) {
            ASSERT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
        }
    }
    const fs::perms read_only = fs::perms::owner_read | fs::perms::owner_exec |
                                fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder, read_only);
    // The parent is locked as well, so that the second store below cannot create its folder in it.
    // Both changes come before the switch of user, who does not own these folders.
    fs::permissions(dir_, read_only);
    const Unprivileged user;
    if (!user.ok()) GTEST_SKIP() << "root cannot switch to an unprivileged user here";
    // write_bytes reports no failure, so the probe's absence is what proves that the folder
    // refuses writes.
    write_bytes(folder / "probe", "x");
    ASSERT_FALSE(fs::exists(folder / "probe")) << "the folder is still writable";
    {
        PrefsStore s(folder);
        EXPECT_FALSE(s.persistent());
        EXPECT_EQ(s.get_int("saved"), 5);
        s.set_int("a", 1);
        s.flush();
        EXPECT_EQ(s.get_int("a"), 1);
    }
    {
        PrefsStore s(dir_ / "new");  // cannot even create the folder
        EXPECT_FALSE(s.persistent());
    }
    // One line for each of the two stores opened above.
    EXPECT_EQ(prefs_lines(), 2);
}

// A store that starts out persistent must turn into a memory store when a commit fails, keep
// serving its values and report it once.
TEST_F(PrefsRecoveryTest, FailedCommitFallsBackToMemoryOnce) {
    PrefsStore s(dir_);
    s.set_int("a", 1);
    s.flush();
    ASSERT_EQ(s.writes(), 1u);

    // Another program holds the write lock, so the commit cannot happen.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    s.set_int("b", 2);
    // The commit fails here, and "b" lives on in memory only.
    s.flush();
    EXPECT_FALSE(s.persistent());
    EXPECT_EQ(s.get_int("b"), 2);
    s.set_int("c", 3);
    // No second attempt is logged or counted: writes() stays at the one commit made before the
    // lock.
    s.flush();
    EXPECT_EQ(s.writes(), 1u);
    EXPECT_EQ(prefs_lines(), 1);
    // The lock has to be released before the store is opened again below.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Opened while the first store still exists, this one sees the file alone: "a" was committed
    // earlier, "b" never was.
    PrefsStore again(dir_);
    EXPECT_EQ(again.get_int("a"), 1);
    EXPECT_FALSE(again.has_key("b"));
}

TEST_F(PrefsRecoveryTest, FilesAreReadableByTheOwnerOnly) {
    // With an empty mask new files get exactly the mode they are created with, so 0600 must come
    // from the store and not from the user's settings.
    const mode_t old_mask = umask(0);
    {
        PrefsStore s(dir_);
        s.set_int("a", 1);
        s.flush();
        // Checked while the store is open and after a flush, when the two journal files exist
        // beside the main one.
        for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"}) {
            ASSERT_TRUE(fs::exists(dir_ / name)) << name;
            EXPECT_EQ(mode_of(dir_ / name), 0600u) << name;
        }
    }
    // A file someone widened is narrowed again on open.
    fs::permissions(db_file(), fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::others_read);
    {
        PrefsStore s(dir_);
        EXPECT_EQ(mode_of(db_file()), 0600u);
    }
    // The mask belongs to the whole process and would carry over into later tests.
    umask(old_mask);
}

// The child commits once, changes more and ends without cleaning up. The parent must then find the
// state of the flush: "flushed" is 1 rather than 2, "name" is back and "lost" is absent.
TEST_F(PrefsRecoveryTest, KilledProcessKeepsOnlyFlushedChanges) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        PrefsStore s(dir_);
        s.set_int("flushed", 1);
        s.set_string("name", "kept");
        s.flush();
        s.set_int("flushed", 2);
        s.set_int("lost", 3);
        s.delete_key("name");
        // A failed expectation in the child would not reach the parent's test result, so the
        // outcome travels in the exit status.
        _exit(s.persistent() && s.writes() == 1 ? 0 : 1);  // no destructor, no flush
    }
    int status = 0;
    // Waiting first makes sure that the child is gone before its store is opened here.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    PrefsStore s(dir_);
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(s.get_int("flushed"), 1);
    EXPECT_EQ(s.get_string("name"), "kept");
    EXPECT_FALSE(s.has_key("lost"));
    EXPECT_EQ(prefs_lines(), 0);
    EXPECT_TRUE(names_starting(dir_, "prefs.sqlite.corrupt").empty());
}

// A process killed while it commits frame after frame: the store opens clean and holds one
// whole frame, never part of one.
TEST_F(PrefsRecoveryTest, ProcessKilledMidCommitKeepsAWholeFrame) {
    constexpr int kKeys = 40;
    // The parent holds back its kill until this many rounds are committed, which gives a lower
    // bound for the round found afterwards.
    constexpr int kSettledRounds = 20;
    const std::string pad(60, '.');
    // Different delays let the kill land at different points of the child's loop. The passes share
    // one folder, so a later child starts from the store that the previous one left and counts
    // from round 1 again.
    for (const int delay_us : {0, 700, 2300}) {
        SCOPED_TRACE(delay_us);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            PrefsStore s(dir_);
            // The loop has no normal end: the child runs until it is killed, or exits if it cannot
            // write to the pipe.
            for (int round = 1;; ++round) {
                for (int i = 0; i < kKeys; ++i)
                    s.set_int(concat("k", i), round);
                s.set_string("tag", concat("round ", round, pad));
                s.flush();
                // The byte is sent after the flush of round 20 has returned, so that round is
                // already committed when the parent hears of it.
                if (round == kSettledRounds && write(ready[1], "r", 1) != 1) _exit(1);
            }
        }
        // The parent must close its own copy of the write end. Otherwise read would wait forever
        // if the child died early, instead of returning 0.
        close(ready[1]);
        char byte = 0;
        const bool settled = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        usleep(delay_us);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Asserted only after waitpid, so that a failure here leaves no child running.
        ASSERT_TRUE(settled) << "the writer stopped before its first frames";
        // Shows that a signal ended the child; had it exited by itself, the kill would have tested
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        PrefsStore s(dir_);
        ASSERT_TRUE(s.persistent());
        // One key gives the round, and the other keys and the tag must agree with it. A store with
        // k0 at 21 and k1 at 20 would hold part of a frame.
        const int round = s.get_int("k0");
        EXPECT_GE(round, kSettledRounds);
        for (int i = 0; i < kKeys; ++i)
            EXPECT_EQ(s.get_int(concat("k", i)), round) << "key k" << i;
        EXPECT_EQ(s.get_string("tag"), concat("round ", round, pad));
    }
    EXPECT_EQ(prefs_lines(), 0);
    EXPECT_TRUE(names_starting(dir_, "prefs.sqlite.corrupt").empty());
}
}  // namespace
}  // namespace sp::test
