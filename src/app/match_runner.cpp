#include "app/match_runner.h"

#include <cmath>
#include <memory>

#include "app/autopilot.h"
#include "engine/core/engine.h"
#include "match/GameManager.h"
#include "store/keys.h"

namespace sp::app {

// Team deathmatch statistics are counted in the store; the deciding frame clears the
// director's own counters.
MatchSession::MatchSession(Engine& engine, const RunSettings& settings,
                           const std::optional<MatchChoice>& match)
    : store_(engine.prefs()),
      match_(match),
      reporter_(settings.report),
      autopilot_(settings.autoplay ? std::make_unique<Autopilot>(engine) : nullptr),
      deaths_before_(store_.get_int(keys::PlayerDeaths)),
      kills_before_(store_.get_int(keys::EnemyBotsKilled)),
      headshots_before_(store_.get_int(keys::HeadshotKills)) {}

MatchSession::~MatchSession() = default;

void MatchSession::before_step() {
    if (autopilot_) autopilot_->think();
}

bool MatchSession::after_step() {
    reporter_.observe();
    // A match that was left through one of its exits is over.
    return !(match_ && reporter_.summary().seen && !GameManager::instance);
}

MatchSummary MatchSession::summary() const {
    MatchSummary summary = reporter_.summary();
    if (match_ && match_->mode == GameMode::TDM) {
        summary.deaths = store_.get_int(keys::PlayerDeaths) - deaths_before_;
        summary.kills = store_.get_int(keys::EnemyBotsKilled) - kills_before_;
        summary.headshots = store_.get_int(keys::HeadshotKills) - headshots_before_;
    }
    return summary;
}

MatchSummary play(Engine& engine, const RunSettings& settings,
                  const std::optional<MatchChoice>& match) {
    MatchSession session(engine, settings, match);
    const long frames = std::lround(settings.seconds / engine.config().frame_time);
    for (long i = 0; i < frames && !engine.application().quit_requested(); ++i) {
        session.before_step();
        engine.step();
        if (!session.after_step()) break;
    }
    return session.summary();
}

}  // namespace sp::app
