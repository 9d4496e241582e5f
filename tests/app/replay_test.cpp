// Recorded runs: a replay plays the same match again from the recorded store and input and
// ends with the recorded summary; a bad replay file is named and refused with status 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/run_exe.h"
#include "content/content_paths.h"

namespace sp::app {
namespace {

// Returns the last line that has text, where the runs print their summary: "a\nb\n" gives "b".
// Without any newline left, find_last_of returns npos, and adding 1 wraps it to 0, so the whole
// string comes back. Empty output stays empty.
std::string last_line(std::string out) {
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out.substr(out.find_last_of('\n') + 1);
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// vector, which is why the caller checks the size before indexing.
std::vector<char> read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class Replays : public ::testing::Test {
  protected:
    // The process id and the test's name together give each test its own directory, even when
    // several test processes run at once. The member dir must stay declared before store, which is
    // built from it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("sp-replay-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path store = dir / "store";

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(store);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Plays a match on the shared store directory and returns its summary line. Calls within one
    // test therefore build on each other's progress. The status is checked with EXPECT because
    // gtest's ASSERT macros can't be used in a function that returns a value.
    std::string record(const std::string& args, const std::filesystem::path& file) {
        std::string out;
        EXPECT_EQ(run("--headless --autoplay --data-dir " + store.string() + " --record " +
                          file.string() + " " + args,
                      &out),
                  0);
        return last_line(out);
    }
    // Status and standard error of a replay.
    int replay(const std::filesystem::path& file, std::string* err, std::string* out = nullptr) {
        // The order of the redirections matters: standard error is first pointed at the pipe, then
        // standard output is dropped. The other way round, both would be discarded and no error
        // text would arrive.
        const std::string cmd =
            std::string(SP_STRIKEPOINT_EXE) + " --replay " + file.string() + " 2>&1 >/dev/null";
        if (out) *out = {};
        std::string text;
        int status = -1;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[512];
            while (fgets(buf, sizeof buf, p))
                text += buf;
            status = pclose(p);
        }
        if (err) *err = text;
        // The command above threw standard output away, so a caller who wants it gets a second
        // replay of the same file through run(). The status returned is still that of the first
        // replay.
        if (out) run("--replay " + file.string(), out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(Replays, ReplayEndsWithTheRecordedSummary) {
    struct Case {
        const char* args;
    };
    // The second campaign run starts from the progress the first one saved: the replay must
    // start from that store, not from a fresh one.
    const Case cases[] = {{"--mode campaign --map 3 --level 1 --seconds 120 --seed 4"},
                          {"--mode campaign --map 3 --level 2 --seconds 120 --seed 5"},
                          {"--mode tdm --map 2 --seconds 150 --seed 4"}};
    int n = 0;
    for (const Case& c : cases) {
        const auto file = dir / ("run" + std::to_string(n++) + ".replay");
        // The cases must run in this order, since each recording changes the store that the next
        // one starts from.
        const std::string summary = record(c.args, file);
        EXPECT_NE(summary.find("\"result\""), std::string::npos) << summary;
        std::string err;
        std::string out;
        EXPECT_EQ(replay(file, &err, &out), 0) << c.args << "\n" << err;
        EXPECT_EQ(last_line(out), summary) << c.args;
        // A few bytes a frame.
        EXPECT_LT(std::filesystem::file_size(file), 20u * 150 * 60) << c.args;
    }
}

TEST_F(Replays, BadFilesAreNamedAndRefused) {
    const auto good = dir / "good.replay";
    record("--mode campaign --map 1 --level 0 --seconds 20 --seed 2", good);
    const std::vector<char> bytes = read_bytes(good);
    // Guarantees that the edits below stay in range: cutting 9 bytes off the end, writing byte 8
    // and changing the middle byte.
    ASSERT_GT(bytes.size(), 40u);

    struct Case {
        const char* name;
        std::vector<char> bytes;
        const char* says;
    };
    std::vector<char> cut(bytes.begin(), bytes.end() - 9);
    std::vector<char> other_version = bytes;
    other_version[8] = 9;
    std::vector<char> flipped = bytes;
    // The exclusive-or changes one bit whatever the byte held, and the length stays the same, so
    // the file must be reported as damaged and not as truncated.
    flipped[bytes.size() / 2] ^= 0x40;
    const Case cases[] = {
        {"truncated", cut, "truncated"},
        {"flipped", flipped, "damaged"},
        {"version", other_version, "version 9"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a replay"},
        {"empty", {}, "not a replay"},
    };
    for (const Case& c : cases) {
        const auto file = dir / (std::string(c.name) + ".replay");
        write_bytes(file, c.bytes);
        std::string err;
        EXPECT_EQ(replay(file, &err), 2) << c.name;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
    }
    std::string err;
    EXPECT_EQ(replay(dir / "missing.replay", &err), 2);
    EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
}

TEST_F(Replays, OtherContentIsRefused) {
    const auto file = dir / "run.replay";
    const char* env = std::getenv("STRIKEPOINT_CONTENT");
    // Read before the variable is changed, so the copy is made from the content in use up to now.
    const std::filesystem::path content = content_dir();
    const auto copy = dir / "content";
    std::filesystem::copy(content, copy, std::filesystem::copy_options::recursive);
    ::setenv("STRIKEPOINT_CONTENT", copy.c_str(), 1);
    record("--mode campaign --map 1 --level 0 --seconds 5 --seed 2", file);
    std::string err;
    // The control case: with the content untouched the replay is accepted, so the refusal below
    // can only come from the edit.
    EXPECT_EQ(replay(file, &err), 0) << err;
    // The temporary stream closes at the end of this statement, so the newline is on disk before
    // the next replay starts. White space at the end of JSON changes no value, so even an edit
    // without effect on the guns must be noticed.
    std::ofstream(copy / "guns.json", std::ios::app) << "\n";
    EXPECT_EQ(replay(file, &err), 2);
    EXPECT_NE(err.find("other content"), std::string::npos) << err;
    // Puts the variable back for the tests that follow. The checks above are EXPECTs, so a failed
    // one does not skip this step.
    if (env)
        ::setenv("STRIKEPOINT_CONTENT", env, 1);
    else
        ::unsetenv("STRIKEPOINT_CONTENT");
}

}  // namespace
}  // namespace sp::app
