#include "app/match_runner.h"

#include <cmath>
#include <memory>

#include "app/autopilot.h"
#include "engine/core/engine.h"
#include "match/GameManager.h"
#include "store/keys.h"

namespace sp::app {

MatchSummary play(Engine& engine, const RunSettings& settings,
                  const std::optional<MatchChoice>& match) {
    MatchReporter reporter(settings.report);
    std::unique_ptr<Autopilot> autopilot;
    if (settings.autoplay) autopilot = std::make_unique<Autopilot>(engine);
    const long frames = std::lround(settings.seconds / engine.config().frame_time);
    // Team deathmatch statistics are counted in the store; the deciding frame clears the
    // director's own counters.
    const PrefsStore& store = engine.prefs();
    const int deaths_before = store.get_int(keys::PlayerDeaths);
    const int kills_before = store.get_int(keys::EnemyBotsKilled);
    const int headshots_before = store.get_int(keys::HeadshotKills);
    for (long i = 0; i < frames && !engine.application().quit_requested(); ++i) {
        if (autopilot) autopilot->think();
        engine.step();
        reporter.observe();
        // A match that was left through one of its exits is over.
        if (match && reporter.summary().seen && !GameManager::instance) break;
    }
    MatchSummary summary = reporter.summary();
    if (match && match->mode == GameMode::TDM) {
        summary.deaths = store.get_int(keys::PlayerDeaths) - deaths_before;
        summary.kills = store.get_int(keys::EnemyBotsKilled) - kills_before;
        summary.headshots = store.get_int(keys::HeadshotKills) - headshots_before;
    }
    return summary;
}

}  // namespace sp::app
