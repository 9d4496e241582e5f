// One seed, one match: the same command played twice, in data folders whose paths differ in
// length (so every heap address differs), must write the same event log and the same summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <stdlib.h>
#include <unistd.h>

#include "app/run_exe.h"

namespace sp::app {
namespace {

struct Outcome {
    std::string summary;  // the last line of standard output
    std::string events;   // events.jsonl, byte for byte
};

std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Mode {
    const char* name;
    const char* args;
};

class SameSeedSameMatch : public ::testing::TestWithParam<Mode> {
  protected:
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("sp-det-" + std::to_string(::getpid()) + "-" + GetParam().name);

    void SetUp() override {
        std::filesystem::remove_all(root);
        // The first play builds the navigation mesh into this cache, the others load it.
        ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    Outcome play(const std::filesystem::path& dir) {
        std::filesystem::remove_all(dir);  // each play starts from no saved progress
        std::filesystem::create_directories(dir);
        std::string out;
        EXPECT_EQ(run(std::string("--headless --autoplay --seed 1 --data-dir ") + dir.string() +
                          " " + GetParam().args,
                      &out),
                  0);
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return {out.substr(out.find_last_of('\n') + 1), read_all(dir / "events.jsonl")};
    }
};

TEST_P(SameSeedSameMatch, InFoldersOfDifferentPathLengths) {
    const Outcome a = play(root / "a");
    ASSERT_FALSE(a.events.empty()) << "the match logs its progression events";
    EXPECT_NE(a.summary.find("\"result\""), std::string::npos) << a.summary;
    // Paths of several lengths move the heap's blocks about; the first folder is played twice.
    for (const std::filesystem::path& dir : {root / "a", root / std::string(37, 'm'),
                                             root / std::string(150, 'b') / std::string(90, 'c')}) {
        const Outcome b = play(dir);
        EXPECT_EQ(a.summary, b.summary) << dir;
        EXPECT_EQ(a.events, b.events) << dir;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachMode, SameSeedSameMatch,
    ::testing::Values(Mode{"campaign", "--mode campaign --map 2 --level 2 --seconds 90"},
                      Mode{"minigun", "--mode minigun --map 4 --level 1 --seconds 90"},
                      Mode{"tdm", "--mode tdm --map 2 --seconds 150"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sp::app
