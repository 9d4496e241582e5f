// Every analytics row that a played run passes is sent with its exact name and status: the
// menu autopilot plays from the menu through the store, the quick gun screen, the campaign,
// the minigun mode and team deathmatch, and the lines the run left in events.jsonl are checked
// against the game's event table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/menu_run.h"
#include "app/menu_run_fixture.h"
#include "engine/core/engine.h"
#include "engine/util/format.h"
#include "player/playercontroller.h"
#include "services/AnalyticsStartup.h"
#include "services/advertising.h"
#include "services/analytics.h"
#include "services/local_ads_backend.h"
#include "store/keys.h"

namespace sp::app {
namespace {

// The tests drive a real engine through the menu and compare the log it writes with lists of
// expected rows. The base fixture swaps in an engine that writes to a folder of its own, a test
// loads the menu and lets the autopilot play, and the log is then parsed back into lines in file
// order. Rows are looked up in that list, and each progression must have its named event right
// behind it. The parameterised fixture builds on this by stepping the session frame by frame, so
// that it can force a win or a loss. Saved preferences have to be written before the menu is
// loaded.
struct Row {
    // Only labels a failure through SCOPED_TRACE; it is not compared with the log.
    const char* moment;
    const char* status;  // progression status
    const char* progression;
    const char* event;  // the named event sent with it
};

// One line of events.jsonl.
struct Line {
    std::string kind;
    // Empty when the line carries no status, which is how expect_rows looks up a named event.
    std::string status;
    std::string name;
};

// An engine writing into a fresh data folder, so the run's events.jsonl can be read back.
class AnalyticsRows : public MenuRunFixture {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = concat("sp_rows_", info->name(), "_", ::getpid());
        // A parameterised test's name contains a slash, as in "SendsEvery.../team_deathmatch_win",
        // which would otherwise turn the folder name into a nested path.
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() / name;
        // Clears leftovers under the same name, so lines() cannot read an earlier run's log.
        std::filesystem::remove_all(dir);
        // Destroys the old engine first; assigning straight from make_unique would build the
        // second one while the first still existed.
        engine.reset();
        engine =
            std::make_unique<Engine>(EngineConfig{.data_dir = dir, .seed = 7, .echo_log = false});
        // Runs after the swap, so the base set-up works with the engine that writes into dir.
        MenuRunFixture::SetUp();
    }
    void TearDown() override {
        MenuRunFixture::TearDown();
        std::filesystem::remove_all(dir);
    }

    // Reads the whole file again on each call, so a test can take its size before a step and look
    // at the growth afterwards. A missing file gives an empty list. A line that does not parse
    // fails the test and is left out, so indexes count parsed lines only.
    std::vector<Line> lines() const {
        std::vector<Line> out;
        std::ifstream in(dir / "events.jsonl");
        for (std::string text; std::getline(in, text);) {
            // The last argument turns exceptions off: bad text comes back as a discarded value and
            // the loop can go on to the next line.
            const auto json = nlohmann::json::parse(text, nullptr, false);
            EXPECT_FALSE(json.is_discarded()) << text;
            if (json.is_discarded()) continue;
            out.push_back(
                {json.value("kind", ""), json.value("status", ""), json.value("name", "")});
        }
        return out;
    }

    // Index of the first matching line, or -1.
    static int find(const std::vector<Line>& lines, const char* kind, const std::string& status,
                    const std::string& name) {
        // All three fields must match, and the first match wins: if a row was sent twice,
        // expect_rows checks only what follows the earlier one.
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == kind && lines[i].name == name && lines[i].status == status)
                return static_cast<int>(i);
        return -1;
    }

    // Every row is in the file as its progression line directly followed by its named event.
    void expect_rows(const std::vector<Row>& rows) const {
        // One snapshot serves all the lookups, so an index found in it stays valid for the line
        // after it.
        const std::vector<Line> sent = lines();
        // Each row is looked up on its own; the order of the list is not checked against the order
        // in the file.
        for (const Row& row : rows) {
            SCOPED_TRACE(row.moment);
            const int progression = find(sent, "progression", row.status, row.progression);
            EXPECT_GE(progression, 0) << row.status << " " << row.progression;
            // Searched for separately from the pairing below, so a missing progression line still
            // shows whether its event was sent.
            EXPECT_GE(find(sent, "event", "", row.event), 0) << row.event;
            if (progression < 0) continue;
            const size_t next = static_cast<size_t>(progression) + 1;
            // Keeps sent[next] in range: a progression at index 7 of 8 lines gives next 8 and
            // fails here. The assertion returns from this helper only, so later rows go unchecked
            // while the calling test carries on.
            ASSERT_LT(next, sent.size()) << "no named event after " << row.progression;
            EXPECT_EQ(sent[next].kind, "event");
            EXPECT_EQ(sent[next].name, row.event) << "each named event follows its progression";
        }
        // Covers each progression line in the file, including those that the expected rows do not
        // list.
        for (const Line& line : sent) {
            if (line.kind != "progression") continue;
            EXPECT_TRUE(line.status == "Start" || line.status == "Complete" ||
                        line.status == "Fail")
                << line.status << " " << line.name;
        }
    }

    std::filesystem::path dir;
};

// The order check near the end picks rows[4] and rows[6], the start and the completion of level 1,
// by position, so inserting or moving a row changes what it compares.
TEST_F(AnalyticsRows, TwoLevelsFromTheMenuSendEveryRowTheyPassWithItsExactNameAndStatus) {
    // The rows a fresh install passes on its way through two campaign levels of the first map.
    const std::vector<Row> rows = {
        {"menu start", "Start", "Main Menu", "MainMenu"},
        {"play button", "Start", "Level Selection", "LevelSelection"},
        {"campaign restored", "Start", "Compaign Mode Selected", "CompaignModeSelected"},
        {"map chosen", "Start", "War Streets", "WarStreets"},
        {"level set up", "Start", "Level 1 Start Map War StreetsModeCampaign",
         "Level_1StartMap_WarStreetsModeCampaign"},
        {"level won", "Complete", "Level 0 Start Map War StreetsModeCampaignCompleted",
         "Level_0StartMap_WarStreetsModeCampaignCompleted"},
        {"second level won", "Complete", "Level 1 Start Map War StreetsModeCampaignCompleted",
         "Level_1StartMap_WarStreetsModeCampaignCompleted"},
    };
    ASSERT_TRUE(load_menu());
    // Both matches must have been played before the rows are checked; otherwise a run cut short
    // would look like missing analytics.
    ASSERT_EQ(play_from_menu(*engine, {.matches = 2, .seconds = 1200, .report = false}, {}), 2);
    expect_rows(rows);

    const auto& events = engine->service<Analytics>().events();
    const std::vector<Line> sent = lines();
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(sent.size(), events.size()) << "every record sent reaches the file";
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(sent[i].name, events[i].name) << i;
    // A level is set up before it is won, and a run that won both fails none.
    EXPECT_LT(find(sent, "progression", "Start", rows[4].progression),
              find(sent, "progression", "Complete", rows[6].progression));
    for (const Line& line : sent)
        EXPECT_NE(line.status, "Fail") << line.name;
}

// The cases share one engine and one growing log, so each case looks only at the lines added by
// its own menu load.
TEST_F(AnalyticsRows, MenuStartSendsItsOwnPairAndOneForTheRestoredModeAndMap) {
    struct Case {
        int saved_mode;  // the menu's numbering: 0 campaign, 1 team deathmatch, 2 minigun
        bool unlocked;
        int saved_map;  // 0..4
        const char* mode;
        const char* map;
    };
    // The fourth case saves mode 1 with the unlock flags cleared: the mode falls back to campaign,
    // while saved map 1 is still restored as Terror Slums.
    const Case cases[] = {
        {0, true, 0, "Compaign Mode Selected", "War Streets"},
        {1, true, 3, "Team Death Match", "Egyption"},
        {2, true, 4, "Machine Gun", "Dust Map"},
        {1, false, 1, "Compaign Mode Selected", "Terror Slums"},  // still locked: campaign
    };
    const std::vector<std::string> modes = {"Compaign Mode Selected", "Team Death Match",
                                            "Machine Gun"};
    const std::vector<std::string> maps = {"War Streets", "Terror Slums", "Sand Trap", "Egyption",
                                           "Dust Map"};
    for (const Case& c : cases) {
        SCOPED_TRACE(concat(c.mode, " / ", c.map));
        // Marks where this case's lines begin: if the first case starts on an empty log and adds
        // its six, the second starts at index 6.
        const size_t before = lines().size();
        // The preferences go in before load_menu because the menu restores its mode and map from
        // them as it starts.
        engine->prefs().set_int(keys::FirstTime, 1);  // not a first run
        engine->prefs().set_int(keys::Mode, c.saved_mode);
        engine->prefs().set_int(keys::CurrentMap, c.saved_map);
        engine->prefs().set_int(keys::FirstTimeLevelSelection, 0);
        engine->prefs().set_int(keys::FirstTimeMode0, 3);
        engine->prefs().set_int(keys::TdmUnlocked, c.unlocked ? 1 : 0);
        engine->prefs().set_int(keys::GunGameUnlocked, c.unlocked ? 1 : 0);
        engine->prefs().set_int(keys::UnlockMode, 0);
        ASSERT_TRUE(load_menu());
        engine->run_frames(10);
        const std::vector<Line> all = lines();
        const std::vector<Line> sent(all.begin() + static_cast<long>(before), all.end());
        // Counts started progressions whose name is in the given list. The names within a list
        // differ, so one line adds at most 1.
        auto count = [&sent](const std::vector<std::string>& names) {
            int n = 0;
            for (const Line& line : sent)
                if (line.kind == "progression" && line.status == "Start")
                    for (const std::string& name : names)
                        n += line.name == name;
            return n;
        };
        EXPECT_EQ(count({"Main Menu"}), 1);
        EXPECT_EQ(count(modes), 1);
        EXPECT_EQ(count(maps), 1);
        // With the counts of 1 above, finding the expected mode means that no other mode was sent;
        // the same holds for the map.
        EXPECT_GE(find(sent, "progression", "Start", c.mode), 0);
        EXPECT_GE(find(sent, "progression", "Start", c.map), 0);
        EXPECT_EQ(sent.size(), 6u) << "three pairs and nothing else";
    }
}

TEST_F(AnalyticsRows, MenuAsksForTheBannerThreeSecondsAfterItStarts) {
    ASSERT_TRUE(load_menu());
    // Counts over the backend's whole request list, so the numbers below are totals since the
    // engine was built, not per step.
    const auto banners = [this] {
        const auto& requests = engine->service<Advertising>().local()->requests();
        return std::count(requests.begin(), requests.end(),
                          AdRequest{AdRequest::Kind::show_banner, ""});
    };
    engine->run_frames(170);  // 2.83 s
    EXPECT_EQ(banners(), 0);
    // Brings the total to 190 frames, about 3.17 s, just past the three-second mark that 170
    // frames stay short of.
    engine->run_frames(20);
    EXPECT_EQ(banners(), 1);
    // Ten more seconds, long enough for a request repeated every three seconds to show up as a
    // higher count.
    engine->run_frames(600);
    EXPECT_EQ(banners(), 1) << "once per menu start";
}

TEST_F(AnalyticsRows, MenuStartsTheAnalyticsPlatformAndKeepsItsApp) {
    ASSERT_TRUE(load_menu());
    engine->run_frames(1);
    auto* startup = find_object_of_type<AnalyticsStartup>();
    ASSERT_TRUE(startup) << "the menu scene carries the start-up component";
    // The check may still be pending after one frame. Waiting for it and then running another
    // frame lets the component take up the result before app is read; valid() comes first because
    // there may be nothing to wait for.
    if (startup->pending_check().valid()) startup->pending_check().wait();
    engine->run_frames(1);
    EXPECT_TRUE(startup->app);
    EXPECT_EQ(engine->log().count("dependency check started"), 1);
}

// A match ended by the test: the player falls, or the team deathmatch is one kill from its
// end (won by the autopilot's next kill; lost by the player's death, which scores for the
// enemy).
enum class Ending { played, player_dies, team_one_kill_from_win, team_one_death_from_loss };

struct RunCase {
    // Also becomes the test's name with other characters turned into underscores, so it must stay
    // unique after that change.
    const char* what;
    MenuRoute route;
    GameMode mode;
    // Counted from 1, unlike the saved map in the menu test: Egyption is 4 here and 3 there.
    int map;
    Ending ending;
    // Only selects which name suffix must not appear. It does not bring the result about, so it
    // has to be kept in step with ending by hand.
    bool won;
    // Need not be complete: expect_rows checks that these rows are present and does not object to
    // others.
    std::vector<Row> rows;
};

// Saved as after four won matches, so every map and team deathmatch are open; the minigun
// mode is opened too.
void open_everything(PrefsStore& store) {
    store.set_int(keys::FirstTimeMode0, 3);
    store.set_int(keys::TdmUnlocked, 1);
    store.set_int(keys::GunGameUnlocked, 1);
}

// Names are compared exactly, odd spellings included: the second map is "Terror Slums" in its own
// row but "Terror slums" inside the level rows.
const RunCase kRuns[] = {
    {"store then campaign win",
     MenuRoute::store_first,
     GameMode::Campaign,
     1,
     Ending::played,
     true,
     {
         {"menu start", "Start", "Main Menu", "MainMenu"},
         {"store button", "Start", "Gun Store", "GunStore"},
         {"campaign restored", "Start", "Compaign Mode Selected", "CompaignModeSelected"},
         {"map restored", "Start", "War Streets", "WarStreets"},
         {"level set up", "Start", "Level 0 Start Map War StreetsModeCampaign",
          "Level_0StartMap_WarStreetsModeCampaign"},
         {"level won", "Complete", "Level 0 Start Map War StreetsModeCampaignCompleted",
          "Level_0StartMap_WarStreetsModeCampaignCompleted"},
     }},
    {"quick gun screen then campaign loss",
     MenuRoute::quick_guns,
     GameMode::Campaign,
     2,
     Ending::player_dies,
     false,
     {
         {"map chosen", "Start", "Terror Slums", "TerrorSlums"},
         {"quick gun screen", "Complete", "Gun Selection", "GunSelection"},
         {"level set up", "Start", "Level 0 Start Map Terror slumsModeCampaign",
          "Level_0StartMap_TerrorslumsModeCampaign"},
         {"level lost", "Fail", "Level 0 Start Map Terror slumsModeCampaignFailed",
          "Level_0StartMap_TerrorslumsModeCampaignFailed"},
     }},
    {"minigun loss in Egyption",
     MenuRoute::play,
     GameMode::MinigunFuryMode,
     4,
     Ending::player_dies,
     false,
     {
         {"minigun chosen", "Start", "Machine Gun", "MachineGun"},
         {"map chosen", "Start", "Egyption", "Egyption"},
         {"level set up", "Start", "Level 0 Start Map EgyptionModeMinigunFuryMode",
          "Level_0StartMap_EgyptionModeMinigunFuryMode"},
         {"level lost", "Fail", "Level 0 Start Map EgyptionModeMinigunFuryModeFailed",
          "Level_0StartMap_EgyptionModeMinigunFuryModeFailed"},
     }},
    {"team deathmatch win",
     MenuRoute::play,
     GameMode::TDM,
     5,
     Ending::team_one_kill_from_win,
     true,
     {
         {"team deathmatch chosen", "Start", "Team Death Match", "TeamDeathMatch"},
         {"map chosen", "Start", "Dust Map", "DustMap"},
         {"team won", "Complete", "Level 0 Start Map Dust MapModeTDMCompleted",
          "Level_0StartMap_DustMapModeTDMCompleted"},
     }},
    {"team deathmatch loss",
     MenuRoute::play,
     GameMode::TDM,
     3,
     Ending::team_one_death_from_loss,
     false,
     {
         {"map chosen", "Start", "Sand Trap", "SandTrap"},
         {"team lost", "Fail", "Level 0 Start Map Sand TrapModeTDMFailed",
          "Level_0StartMap_SandTrapModeTDMFailed"},
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description instead of
// the raw bytes of the struct.
void PrintTo(const RunCase& run, std::ostream* out) {
    *out << run.what;
}

// GoogleTest builds a new fixture for each case, so the frame count and the ended flag start
// afresh without being reset.
class AnalyticsRun : public AnalyticsRows, public ::testing::WithParamInterface<RunCase> {
  protected:
    // Once the match is under way, brings on its ending.
    void end_match(Ending ending) {
        // Called before each engine step, including those in the menu, where there may be no
        // director yet.
        GameManager* gm = GameManager::instance.get();
        // The gun shop's trial has a director too, but is no match.
        if (!gm || GameManager1::instance || gm->gamestopped || ending == Ending::played || ended_)
            return;
        auto* player = find_object_of_type<playercontroller>();
        // The count grows only on frames that have both a running match and a player, because the
        // null test comes first. The ending waits for the 120th such frame, about two seconds in.
        if (!player || ++match_frames_ < 120) return;
        // Makes the ending a one-time act; without it the score would be overwritten or the player
        // hit again on later frames.
        ended_ = true;
        switch (ending) {
            case Ending::team_one_kill_from_win:
                // A kill is worth 10 points, so with a total of 200 the score becomes 190 and the
                // next kill reaches it.
                gm->playerScore = gm->totalScore - 10;
                return;
            case Ending::team_one_death_from_loss:
                // Set before the damage, so that the points for the player's death come on top;
                // setting it afterwards could wipe them out.
                gm->enemyScore = gm->totalScore - 10;
                player->Damage(1.0e6f);
                return;
            case Ending::player_dies:
                // One call has to be fatal, since ended_ prevents a second.
                player->Damage(1.0e6f);
                return;
            // The guard at the top has already returned for this value; the case keeps the switch
            // complete.
            case Ending::played:
                return;
        }
    }

    int play(const RunCase& run) {
        MenuRunSettings settings{.matches = 1,
                                 .seconds = 900,
                                 .report = false,
                                 .mode = run.mode,
                                 .map = run.map,
                                 .route = run.route};
        MenuSession session(*engine, settings, {});
        // At 60 frames a second, 900 s gives 54000 frames. Rounding avoids losing one when the
        // division lands just below a whole number.
        const long frames = std::lround(settings.seconds / engine->config().frame_time);
        for (long i = 0; i < frames && !engine->application().quit_requested(); ++i) {
            // The ending is applied after the session has prepared the frame and before the engine
            // steps, so the same step already plays out the forced score or damage.
            session.before_step();
            end_match(run.ending);
            engine->step();
            if (!session.after_step()) break;
        }
        // The loop can stop on the frame limit, a quit request or the session's own end; this
        // count tells the caller whether the match was completed.
        return session.played();
    }

    int match_frames_ = 0;
    bool ended_ = false;
};

TEST_P(AnalyticsRun, SendsEveryRowItPassesWithItsExactNameAndStatus) {
    const RunCase& run = GetParam();
    // Done before the menu loads, so that it starts with the modes and maps already open.
    open_everything(engine->prefs());
    ASSERT_TRUE(load_menu());
    // Does not stop the test on failure, so the row checks and the dump at the end still run.
    EXPECT_EQ(play(run), 1);
    expect_rows(run.rows);
    // A won match fails nothing and a lost one completes nothing.
    const char* wrong = run.won ? "Failed" : "Completed";
    int level_starts = 0;
    // Looks at the whole log, not just the expected rows; the suffix ends both the progression
    // name and its named event, so both kinds are covered.
    for (const Line& line : lines()) {
        EXPECT_FALSE(line.name.ends_with(wrong)) << line.name;
        // The status test is needed because a completion such as "Level 0 Start Map ...Completed"
        // contains the same text.
        level_starts += line.kind == "progression" && line.status == "Start" &&
                        line.name.find(" Start Map ") != std::string::npos;
    }
    // Every match end asks for a game-play interstitial; the game never uses the menu placement.
    const auto& requests = engine->service<Advertising>().local()->requests();
    EXPECT_GE(std::count(requests.begin(), requests.end(),
                         AdRequest{AdRequest::Kind::show_interstitial, "PlaceHolder_GamePlay"}),
              1);
    EXPECT_EQ(std::count(requests.begin(), requests.end(),
                         AdRequest{AdRequest::Kind::show_interstitial, "PlaceHolder_MainMenu"}),
              0);
    // Team deathmatch sets up no level, and the gun trial is no match.
    EXPECT_EQ(level_starts, run.mode == GameMode::TDM ? 0 : 1);
    // Prints the log on failure, because TearDown deletes the folder that holds it.
    if (HasFailure())
        for (const Line& line : lines())
            std::cerr << line.kind << " " << line.status << " " << line.name << "\n";
}

INSTANTIATE_TEST_SUITE_P(FromTheMenu, AnalyticsRun, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             // Test names may hold only letters, digits and underscores: "team
                             // deathmatch win" becomes "team_deathmatch_win". The cast matters
                             // because isalnum is undefined for negative char values.
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace sp::app
