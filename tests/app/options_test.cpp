/*
 * Checks the command line in two ways: by calling parse_options in this process, and by running
 * the built executable and reading its exit status and output. A ParseResult carries the options
 * next to an error text that is empty on success, so the tests look at the error before they trust
 * the values. The ranges for maps, levels and trial guns come from a Limits value, which is the
 * default, written by hand, or read from the gun catalogue by content_limits(). Tests that run the
 * executable with saved data clear their directory first, because state carries over from one run
 * to the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/run_exe.h"
#include "content/content_paths.h"
#include "content/gun_catalogue.h"
#include "scenes/map_fixture.h"

namespace sp::app {
namespace {

// Puts a program name in front, since parse_options expects the full argument list as main
// receives it. The vector is taken by value, so the insertion does not touch the caller's table of
// cases.
ParseResult parse(std::vector<const char*> args) {
    args.insert(args.begin(), "strikepoint");
    return parse_options(args);
}

TEST(Options, ReadsEveryFlag) {
    auto r = parse({"--headless", "--autoplay", "--scene", "MapOne", "--seconds", "30.5", "--seed",
                    "7", "--data-dir", "/tmp/x", "--mode", "tdm", "--map", "5", "--level", "59"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.scene, "MapOne");
    EXPECT_DOUBLE_EQ(o.seconds, 30.5);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.data_dir, "/tmp/x");
    EXPECT_EQ(o.mode, "tdm");
    EXPECT_EQ(o.map, 5);
    // Map 5 and level 59 are the last values the default limits allow, so this also covers the
    // upper ends of both ranges.
    EXPECT_EQ(o.level, 59);
}

TEST(Options, TakesEqualsFormAndHelp) {
    auto r = parse({"--map=2", "--seconds=1.5", "--mode=minigun"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.map, 2);
    EXPECT_DOUBLE_EQ(r.options.seconds, 1.5);
    EXPECT_EQ(r.options.mode, "minigun");
    EXPECT_FALSE(r.options.level);
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_NE(usage().find("--try-gun"), std::string::npos);
}

TEST(Options, WindowFlags) {
    auto r = parse({"--window", "800x600", "--fullscreen", "--no-vsync"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.window_width, 800);
    EXPECT_EQ(r.options.window_height, 600);
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_FALSE(r.options.vsync);
    // The default for seconds can't be told from the same number typed by the user, so a separate
    // flag records whether the option was present.
    EXPECT_FALSE(r.options.seconds_given);
    EXPECT_TRUE(parse({"--seconds=5"}).options.seconds_given);
    auto plain = parse({});
    EXPECT_EQ(plain.options.window_width, 1280);
    EXPECT_EQ(plain.options.window_height, 720);
    EXPECT_TRUE(plain.options.vsync);
}

TEST(Options, RejectsBadValuesWithAClearMessage) {
    // The message is a fragment to be found anywhere in the error text, not the whole of it. In
    // the case that joins --try-gun 3 with --mode tdm both values are valid alone, so the error
    // must come from the combination.
    struct Case {
        std::vector<const char*> args;
        const char* message;
    } cases[] = {
        {{"--seconds"}, "--seconds"},
        {{"--seconds", "abc"}, "--seconds: Value abc"},
        {{"--seconds", "-1"}, "--seconds: Value -1 not in range"},
        {{"--seed", "1.5"}, "--seed = 1.5"},
        {{"--map", "6"}, "--map: Value 6 not in range 1 to 5"},
        {{"--level", "-1"}, "--level: Value -1 not in range 0 to 59"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"--try-gun", "17"}, "--try-gun: Value 17 not in range 0 to 16"},
        {{"--try-gun", "3", "--mode", "tdm"}, "--mode excludes --try-gun"},
        {{"--window", "800"}, "expects WIDTHxHEIGHT"},
        {{"--window", "0x600"}, "expects WIDTHxHEIGHT"},
        {{"--window", "800x-6"}, "expects WIDTHxHEIGHT"},
        {{"--window", "800x600px"}, "expects WIDTHxHEIGHT"},
        {{"--window", "99999x600"}, "expects WIDTHxHEIGHT"},
    };
    for (const auto& c : cases) {
        auto r = parse(c.args);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST(Options, RangesComeFromTheGivenLimits) {
    // Maps count from 1 and the other two from 0. Three maps allow 1 to 3, ten levels allow 0 to
    // 9, and four weapons allow 0 to 3, so --level 10 and --try-gun 4 are each one too many.
    const Limits limits{.maps = 3, .levels = 10, .weapons = 4};
    EXPECT_EQ(parse_options(std::vector<const char*>{"sp", "--map", "3"}, limits).error, "");
    EXPECT_NE(parse_options(std::vector<const char*>{"sp", "--map", "4"}, limits).error, "");
    EXPECT_NE(parse_options(std::vector<const char*>{"sp", "--level", "10"}, limits).error, "");
    EXPECT_NE(parse_options(std::vector<const char*>{"sp", "--try-gun", "4"}, limits).error, "");
}

TEST(Options, TheTrialRangeFollowsTheLoadedGunCatalogue) {
    // With the variable cleared, the catalogue read next is the default one and not one chosen by
    // the caller's environment.
    unsetenv(kContentEnv);
    std::ifstream in(gun_catalogue_path());
    nlohmann::json doc = nlohmann::json::parse(in);
    // The higher index goes first: erasing 16 before 17 would shift the later entries down and
    // remove a different gun.
    doc["guns"].erase(17);  // one special gun only
    doc["guns"].erase(16);
    test::TempDir dir;
    dir.write("guns.json", doc.dump());
    setenv(kContentEnv, dir.path().c_str(), 1);
    // The override is in force only while the limits are read. They are plain numbers afterwards,
    // so the parsing below does not depend on the variable.
    const Limits limits = content_limits();
    unsetenv(kContentEnv);
    // Sixteen weapons make 15 the last valid index, so --try-gun 16, which the default limits
    // accept, is now refused.
    EXPECT_EQ(limits.weapons, 16);
    EXPECT_NE(parse_options(std::vector<const char*>{"sp", "--try-gun", "16"}, limits).error, "");
    // A catalogue that does not load keeps the defaults; the trial scene reports it.
    setenv(kContentEnv, (dir.path() / "none").c_str(), 1);
    EXPECT_EQ(content_limits().weapons, Limits{}.weapons);
    unsetenv(kContentEnv);
}

TEST(Executable, ExitStatusIsNonZeroOnErrors) {
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("--seconds nope"), 2);
    EXPECT_EQ(run("--headless --scene NoSuchScene --data-dir /tmp/sp-app-test-none"), 2);
    EXPECT_EQ(run("--headless --screenshot /tmp/sp-app-test-shot.png"), 2)
        << "a picture needs the window, which --headless turns off";
}

TEST(Executable, TrialRunsItsCountdownAndReturnsToTheMenu) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's store.
    auto dir = std::filesystem::temp_directory_path() /
               ("sp-app-test-trial-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string out;
    // The 46 seconds have to cover the whole countdown and the return to the menu, or the last two
    // texts would be missing from the output.
    ASSERT_EQ(run("--headless --try-gun 7 --seconds 46 --data-dir " + dir.string(), &out), 0);
    EXPECT_NE(out.find("scene: tryoncemap"), std::string::npos) << out;
    EXPECT_NE(out.find("trial over"), std::string::npos) << out;
    EXPECT_NE(out.find("scene: MainMenu"), std::string::npos) << out;
    std::filesystem::remove_all(dir);
}

TEST(Executable, DemoRunKeepsItsCounterInTheSavedStore) {
    auto dir =
        std::filesystem::temp_directory_path() / ("sp-app-test-demo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string out;
    ASSERT_EQ(run("--headless --scene Demo --seconds 1 --data-dir " + dir.string(), &out), 0);
    EXPECT_NE(out.find("demo run number 1"), std::string::npos) << out;
    // The second run gets the same directory and must read the counter that the first one saved. A
    // fresh store would print number 1 again.
    ASSERT_EQ(run("--headless --scene Demo --seconds 1 --data-dir " + dir.string(), &out), 0);
    EXPECT_NE(out.find("demo run number 2"), std::string::npos) << out;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sp::app
