/*
 * Runs the engine for a fixed number of frames, with input supplied before each step and the
 * outcome read after it. The session's reporter gathers the summary that play returns, even when
 * the run is cut short.
 */
#include "app/match_runner.h"

#include <cmath>
#include <memory>

#include "app/autopilot.h"
#include "app/replay.h"
#include "engine/core/engine.h"
#include "match/GameManager.h"

namespace sp::app {

MatchSession::MatchSession(Engine& engine, const RunSettings& settings,
                           const std::optional<MatchChoice>& match)
    : match_(match),
      reporter_(settings.report),
      autopilot_(settings.autoplay && !settings.replay ? std::make_unique<Autopilot>(engine)
                                                       : nullptr),
      replay_(settings.replay) {
    // After the autopilot: the recorder wraps the backend it installs.
    if (settings.recorder) settings.recorder->attach();
}

// Defined here because the header only forward-declares Autopilot, and unique_ptr needs the
// complete type to delete it.
MatchSession::~MatchSession() = default;

void MatchSession::before_step() {
    if (replay_) replay_->before_step();
    if (autopilot_) autopilot_->think();
}

// Observing comes first so that the exit frame's events still count. `seen` keeps the run going
// while no director has appeared yet.
bool MatchSession::after_step() {
    reporter_.observe();
    // A match that was left through one of its exits is over.
    return !(match_ && reporter_.summary().seen && !GameManager::instance);
}

MatchSummary play(Engine& engine, const RunSettings& settings,
                  const std::optional<MatchChoice>& match) {
    MatchSession session(engine, settings, match);
    // Rounded, not truncated: 10 s at 0.02 s a frame is 500 steps.
    const long frames = std::lround(settings.seconds / engine.config().frame_time);
    for (long i = 0; i < frames && !engine.application().quit_requested(); ++i) {
        session.before_step();
        engine.step();
        if (!session.after_step()) break;
    }
    return session.summary();
}

}  // namespace sp::app
