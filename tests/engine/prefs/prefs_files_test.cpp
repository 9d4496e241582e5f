// The store's files belong to the user: links are refused, new files are private, a
// read-only store stays untouched, and every spelling of the folder reaches one store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/prefs/prefs_fixture.h"
#include "engine/prefs/prefs_store.h"
#include "engine/util/log.h"

namespace sp::test {
namespace {

using PrefsFilesTest = PrefsFolderTest;

unsigned mode_of(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

TEST_F(PrefsFilesTest, LinksInPlaceOfTheStoreAreRefusedAndTheirTargetsUntouched) {
    struct Case {
        const char* name;
        const char* link;    // the name in the folder that is a link
        bool target_exists;  // else the link dangles
    };
    const Case cases[] = {
        {"store_to_file", "prefs.sqlite", true},
        {"store_dangling", "prefs.sqlite", false},
        {"journal_to_file", "prefs.sqlite-wal", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        const fs::path victim = dir_ / concat(c.name, "_victim.txt");
        fs::create_directories(folder);
        if (c.target_exists) {
            write_bytes(victim, "the user's own text");
            fs::permissions(victim, static_cast<fs::perms>(0644));
        }
        fs::create_symlink(victim, folder / c.link);
        Log::active().clear();
        {
            PrefsStore s(folder);
            EXPECT_FALSE(s.persistent());
            EXPECT_TRUE(s.unsaved());
            s.set_int("Coins", 10);
            s.flush();
            EXPECT_EQ(s.get_int("Coins"), 10);
        }
        EXPECT_EQ(prefs_lines(), 1);
        EXPECT_TRUE(Log::active().contains(concat(c.link, " is a symbolic link")));
        EXPECT_TRUE(fs::is_symlink(folder / c.link));
        if (c.target_exists) {
            EXPECT_EQ(read_bytes(victim), "the user's own text");
            EXPECT_EQ(mode_of(victim), 0644u);
        } else {
            EXPECT_FALSE(fs::exists(victim));
        }
    }
}

TEST_F(PrefsFilesTest, NewFolderAndStoreAreTheOwnersOnlyWhateverTheUmask) {
    const mode_t old_mask = umask(0);
    const fs::path folder = dir_ / "a" / "b";
    {
        PrefsStore s(folder);
        s.set_int("a", 1);
    }
    umask(old_mask);
    EXPECT_EQ(mode_of(dir_), 0700u);
    EXPECT_EQ(mode_of(dir_ / "a"), 0700u);
    EXPECT_EQ(mode_of(folder), 0700u);
    EXPECT_EQ(mode_of(folder / "prefs.sqlite"), 0600u);
}

// The owner's write bit decides, so this holds for root as well.
TEST_F(PrefsFilesTest, ReadOnlyStoreIsPlayedInMemoryAndLeftAsItIs) {
    {
        PrefsStore s(dir_);
        s.set_int("Coins", 4321);
    }
    fs::permissions(db_file(), static_cast<fs::perms>(0444));
    const fs::path journal = dir_ / "prefs.sqlite-wal";
    const std::string before = read_bytes(db_file());
    const std::string journal_before = read_bytes(journal);
    Log::active().clear();
    {
        PrefsStore s(dir_);
        EXPECT_FALSE(s.persistent());
        EXPECT_TRUE(s.unsaved());
        EXPECT_EQ(s.get_int("Coins"), 4321);
        s.set_int("Coins", 5000);
        s.flush();
        EXPECT_EQ(s.get_int("Coins"), 5000);
    }
    EXPECT_EQ(prefs_lines(), 1);
    EXPECT_TRUE(
        Log::active().contains("is read-only; playing from it in memory, progress will "
                               "not be saved"));
    EXPECT_EQ(mode_of(db_file()), 0444u);
    EXPECT_TRUE(read_bytes(db_file()) == before);
    EXPECT_TRUE(read_bytes(journal) == journal_before);
}

// A run's few commits stay in the journal, which the next open reads; a journal grown long
// over many commits is copied into the file and emptied when the store closes.
TEST_F(PrefsFilesTest, ClosingKeepsAShortJournalAndFoldsALongOneIntoTheFile) {
    const fs::path journal = dir_ / "prefs.sqlite-wal";
    PrefsStore(dir_).set_int("a", 1);
    EXPECT_GT(fs::file_size(journal), 0u);
    {
        PrefsStore s(dir_);
        EXPECT_EQ(s.get_int("a"), 1);
        for (int i = 2; i <= 300; ++i) {
            s.set_int("a", i);
            s.set_string("b", std::string(static_cast<size_t>(i), 'b'));
            s.flush();
        }
    }
    EXPECT_EQ(fs::file_size(journal), 0u);
    PrefsStore s(dir_);
    EXPECT_EQ(s.get_int("a"), 300);
    EXPECT_EQ(s.get_string("b"), std::string(300, 'b'));
    EXPECT_EQ(prefs_lines(), 0);
}

// A new store is made under a draft name and then moved into place: a draft left by a run cut
// short, or a link put in its place, is removed without touching what the link points at.
TEST_F(PrefsFilesTest, NewStoreTakesThePlaceOfALeftoverDraftAndFollowsNoLink) {
    const fs::path victim = dir_ / "victim.txt";
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "link" : "leftover");
        const fs::path folder = dir_ / (link ? "link" : "leftover");
        const fs::path draft = folder / "prefs.sqlite.new";
        fs::create_directories(folder);
        write_bytes(victim, "the user's own text");
        if (link)
            fs::create_symlink(victim, draft);
        else
            write_bytes(draft, "half a store");
        {
            PrefsStore s(folder);
            EXPECT_TRUE(s.persistent());
            s.set_int("a", 1);
        }
        EXPECT_EQ(read_bytes(victim), "the user's own text");
        EXPECT_FALSE(fs::exists(fs::symlink_status(draft)));
        EXPECT_EQ(PrefsStore(folder).get_int("a"), 1);
    }
    EXPECT_EQ(prefs_lines(), 0);
}

TEST_F(PrefsFilesTest, EverySpellingOfTheFolderReachesOneStore) {
    PrefsStore(dir_).set_int("Coins", 7);
    const std::string plain = dir_.string();
    for (const std::string& spelling :
         {"/" + plain, plain + "/", plain + "/./", plain + "/sub/..", "//" + plain + "//"}) {
        SCOPED_TRACE(spelling);
        PrefsStore s(spelling);
        EXPECT_TRUE(s.persistent());
        EXPECT_EQ(s.file(), db_file());
        EXPECT_EQ(s.get_int("Coins"), 7);
    }
    // The read-only path builds a SQLite address from the name.
    fs::permissions(db_file(), static_cast<fs::perms>(0444));
    PrefsStore s("/" + plain);
    EXPECT_EQ(s.get_int("Coins"), 7);
}

}  // namespace
}  // namespace sp::test
