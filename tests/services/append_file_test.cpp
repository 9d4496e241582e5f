// The event log and crash log file: whole lines even after a crash mid-line, rotation when
// full, no links followed, and private to its owner.
#include "services/append_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "engine/util/log.h"
#include "services/services_fixture.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

class AppendFileTest : public test::DataDirTest {
  protected:
    // Reads raw bytes, since read_lines strips the newlines and would hide whether the last one is
    // there.
    static std::string bytes_of(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Uses lstat, so a link is judged itself and not by its target. The mask drops the file type
    // bits, and a missing entry gives 0, which matches none of the expected modes.
    static unsigned mode_of(const fs::path& p) {
        struct stat st {};
        return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
    }
};

TEST_F(AppendFileTest, LastLineCutShortGetsItsNewlineBeforeTheNextRecord) {
    // The file ends inside a record. The first append closes that line, so the damage stays within
    // it; the second append must not add another newline.
    std::ofstream(root / "events.jsonl", std::ios::binary) << "{\"a\":1}\n{\"cut\":";
    AppendFile f(root, "events.jsonl", "analytics");
    ASSERT_TRUE(f.append("{\"b\":2}"));
    ASSERT_TRUE(f.append("{\"c\":3}"));
    EXPECT_EQ(bytes_of(root / "events.jsonl"), "{\"a\":1}\n{\"cut\":\n{\"b\":2}\n{\"c\":3}\n");
}

TEST_F(AppendFileTest, FullLogMovesToItsNumberedNameAndStartsAgain) {
    const fs::path log = root / "events.jsonl";
    {
        std::ofstream out(log, std::ios::binary);
        // The newline brings the file to 9 bytes below the limit.
        out << std::string(AppendFile::kRotateBytes - 10, 'x') << '\n';
    }
    std::ofstream(root / "events.1.jsonl") << "the older one\n";
    AppendFile f(root, "events.jsonl", "analytics");
    EXPECT_EQ(f.rotated_path(), root / "events.1.jsonl");
    ASSERT_TRUE(f.append("fits"));  // 9 + 5 bytes: still within the limit
    EXPECT_EQ(fs::file_size(log), AppendFile::kRotateBytes - 4);
    // With its newline this record takes 15 bytes and only 4 are left, so the full log is moved
    // away first and the record opens a new file.
    ASSERT_TRUE(f.append("past the limit"));
    EXPECT_EQ(bytes_of(log), "past the limit\n");
    // The size is that of the full log, which shows that the older numbered file was replaced and
    // not extended.
    EXPECT_EQ(fs::file_size(root / "events.1.jsonl"), AppendFile::kRotateBytes - 4);
    EXPECT_EQ(mode_of(log), 0600u);
}

TEST_F(AppendFileTest, LinkInPlaceOfTheLogIsRefusedAndItsTargetUntouched) {
    // The dangling case matters because opening a link for writing with creation allowed would
    // make its missing target.
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling" : "to a file");
        const fs::path folder = root / (dangling ? "dangling" : "file");
        const fs::path victim = root / (dangling ? "absent.txt" : "victim.txt");
        fs::create_directories(folder);
        if (!dangling) std::ofstream(victim) << "the user's own text\n";
        fs::create_symlink(victim, folder / "events.jsonl");
        // Messages are counted over the whole log, so the second pass has to start from none.
        Log::active().clear();
        AppendFile f(folder, "events.jsonl", "analytics");
        EXPECT_FALSE(f.append("record"));
        EXPECT_FALSE(f.writable());
        EXPECT_EQ(Log::active().count("events.jsonl is a symbolic link"), 1);
        if (dangling)
            EXPECT_FALSE(fs::exists(victim));
        else
            EXPECT_EQ(bytes_of(victim), "the user's own text\n");
    }
}

TEST_F(AppendFileTest, NewFolderAndLogAreTheOwnersOnlyWhateverTheUmask) {
    // A zero mask removes no permission bits, so the modes checked below come from the code alone.
    // The mask belongs to the whole process, hence it is restored before an ASSERT can leave the
    // test.
    const mode_t old_mask = umask(0);
    AppendFile f(root / "new" / "data", "events.jsonl", "analytics");
    const bool written = f.append("record");
    umask(old_mask);
    ASSERT_TRUE(written);
    EXPECT_EQ(mode_of(root / "new"), 0700u);
    EXPECT_EQ(mode_of(root / "new" / "data"), 0700u);
    EXPECT_EQ(mode_of(root / "new" / "data" / "events.jsonl"), 0600u);
}

}  // namespace
}  // namespace sp
