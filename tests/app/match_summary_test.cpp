// The runner's summary comes from the director's events: every kill counts, the first win or
// loss decides, and after a whole match it agrees with what the saved store counted.
#include <gtest/gtest.h>

#include <string>

#include "app/match_handover.h"
#include "app/match_runner.h"
#include "engine/core/engine.h"
#include "engine/core/event_queue.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "match/match_events.h"
#include "scenes/gameplay_scenes.h"
#include "services/analytics.h"
#include "store/keys.h"

namespace sp::app {
namespace {

namespace ev = match_events;

// Two tests feed events into the queue by hand, one to check how the reporter totals them and one
// to check how a late reader catches up. The others play whole matches on the autopilot and
// compare the runner's summary with counters read from the preferences store. An engine must exist
// before anything is published, because the queue is one of its services.
TEST(MatchSummary, CountsEveryKillAndTheFirstOutcomeDecides) {
    Engine engine(EngineConfig{.echo_log = false});
    ev::publish(ev::Kill, 1);  // before the reporter: another match's
    MatchReporter reporter(false);
    for (const auto& name : {ev::Kill, ev::Headshot, ev::Kill, ev::ObjectiveReached, ev::Win,
                             ev::Kill, ev::Death, ev::Loss, ev::Exit})
        ev::publish(name);
    // Takes in all nine events at once: the win comes before the loss in the list, so it decides
    // the result.
    reporter.observe();
    EXPECT_EQ(reporter.summary().result, "won");
    EXPECT_EQ(reporter.summary().kills, 3) << "the kill after the win counts too";
    EXPECT_EQ(reporter.summary().headshots, 1);
    EXPECT_EQ(reporter.summary().deaths, 1);
}

TEST(MatchSummary, AReaderThatFellBehindSkipsOnlyWhatWasDropped) {
    Engine engine(EngineConfig{.echo_log = false});
    EventQueue& queue = engine.service<EventQueue>();
    uint64_t cursor = 0;
    // Publishes ten more than the queue keeps, so a cursor still at 0 points at dropped events.
    for (size_t i = 0; i < EventQueue::kKept + 10; ++i)
        queue.publish(ev::Kill, static_cast<int>(i));
    const auto events = queue.read(cursor);
    ASSERT_FALSE(events.empty());
    // Values count from 0, so the last of kKept + 10 events carries kKept + 9.
    EXPECT_EQ(events.back().value, static_cast<int>(EventQueue::kKept + 9));
    EXPECT_EQ(cursor, queue.end());
    EXPECT_TRUE(queue.read(cursor).empty());
}

struct Played {
    MatchSummary summary;
    int kills, deaths, headshots, tdm_wins, tdm_losses, unlocks;
};

// Static state in the menu classes outlives an engine, so it is reset first; otherwise one match's
// choices could reach the next.
Played play_match(const MatchChoice& choice) {
    LevelSelection::reset_statics();
    MainMenuManager::reset_statics();
    GunSelection::reset_statics();
    Engine engine(EngineConfig{.seed = 7, .echo_log = false});
    register_game_scenes(engine.scenes());
    engine.service<Analytics>().initialise();
    // The choice is handed over before the scene loads, so it is in place when the match starts.
    hand_over(choice);
    EXPECT_TRUE(engine.scenes().load_now(choice.scene)) << engine.scenes().last_error();
    PrefsStore& store = engine.prefs();
    const std::string unlock = keys::unlock_levels(choice.map, choice.mode);
    const int unlocks_before = store.get_int(unlock);
    Played p{};
    p.summary = play(engine, {.seconds = 600.0, .autoplay = true, .report = false}, choice);
    p.kills = store.get_int(keys::EnemyBotsKilled);
    p.deaths = store.get_int(keys::PlayerDeaths);
    p.headshots = store.get_int(keys::HeadshotKills);
    p.tdm_wins = store.get_int(keys::TdmWins);
    p.tdm_losses = store.get_int(keys::TdmLoose);
    // A difference, so a non-zero starting value does not matter; the other counters are taken as
    // they stand.
    p.unlocks = store.get_int(unlock) - unlocks_before;
    return p;
}

// Only the unlock count is compared with the store here; the deaths are checked against the
// result.
TEST(MatchSummary, AgreesWithTheStoreAfterACampaignAndAMinigunLevel) {
    for (const MatchChoice& choice : {MatchChoice{GameMode::Campaign, 3, 0, "MapOne_2"},
                                      MatchChoice{GameMode::MinigunFuryMode, 1, 0, "MapOne"}}) {
        SCOPED_TRACE(choice.scene);
        const Played p = play_match(choice);
        ASSERT_NE(p.summary.result, "undecided");
        EXPECT_EQ(p.unlocks, p.summary.result == "won" ? 1 : 0) << "a win unlocks the next level";
        EXPECT_GE(p.summary.kills, 3);
        EXPECT_EQ(p.summary.deaths, p.summary.result == "lost" ? 1 : 0);
    }
}

TEST(MatchSummary, AgreesWithTheStoreAfterATeamDeathmatch) {
    const Played p = play_match({GameMode::TDM, 2, 0, "TDM"});
    ASSERT_NE(p.summary.result, "undecided");
    EXPECT_EQ(p.summary.kills, p.kills);
    EXPECT_EQ(p.summary.deaths, p.deaths);
    EXPECT_EQ(p.summary.headshots, p.headshots);
    EXPECT_EQ(p.tdm_wins, p.summary.result == "won" ? 1 : 0);
    EXPECT_EQ(p.tdm_losses, p.summary.result == "lost" ? 1 : 0);
}

}  // namespace
}  // namespace sp::app
