// Whole matches through the headless match command, one per mode, and a second run that
// continues from the progress the first one saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/run_exe.h"

namespace sp::app {
namespace {

// Each test runs the game as a separate process and judges it by its exit status and the JSON
// summary it prints last. The data folder is cleared around a test but not between plays within
// it, so a second play finds the progress saved by the first. The fixed seed and the time limit
// are shared by all plays.
class HeadlessMatch : public ::testing::Test {
  protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("sp-match-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The last line of standard output, parsed.
    nlohmann::json play(const std::string& args) {
        std::string out;
        EXPECT_EQ(run("--headless --autoplay --seed 7 --seconds 600 --data-dir " + dir.string() +
                          " " + args,
                      &out),
                  0);
        // Without this a trailing newline would be the last one found, and the summary line would
        // come out empty.
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        // If there is no newline at all, npos + 1 wraps to 0 and the whole output is taken.
        const std::string last = out.substr(out.find_last_of('\n') + 1);
        return nlohmann::json::parse(last, nullptr, false);
    }
};

TEST_F(HeadlessMatch, CampaignLevelIsWonAndTheNextRunContinues) {
    nlohmann::json first = play("--mode campaign --map 3 --level 0");
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(first["result"], "won");
    EXPECT_EQ(first["mode"], "Campaign");
    EXPECT_EQ(first["map"], 3);
    EXPECT_EQ(first["level"], 0);
    EXPECT_EQ(first["kills"], 3);
    EXPECT_GT(first["coins"].get<int>(), 500) << "a win pays coins on top of the first 500";
    EXPECT_LT(first["seconds"].get<double>(), 600.0) << "the run ends when the match is left";

    // Uses the same folder as the first play, so its coins start from the saved total.
    nlohmann::json second = play("--mode campaign --map 3 --level 1");
    EXPECT_EQ(second["result"], "won");
    EXPECT_GT(second["coins"].get<int>(), first["coins"].get<int>()) << "progress was kept";
}

TEST_F(HeadlessMatch, MinigunLevelIsPlayed) {
    nlohmann::json r = play("--mode minigun --map 4 --level 0");
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r["mode"], "MinigunFuryMode");
    EXPECT_EQ(r["result"], "won");
}

TEST_F(HeadlessMatch, TeamDeathmatchIsPlayedToItsEnd) {
    nlohmann::json r = play("--mode tdm --map 2");
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r["mode"], "TDM");
    EXPECT_NE(r["result"], "undecided");
    // Either side may win; the kill count is fixed only for a win.
    if (r["result"] == "won") {
        EXPECT_EQ(r["kills"], 20) << "20 kills of 10 points reach 200";
    }
}

}  // namespace
}  // namespace sp::app
