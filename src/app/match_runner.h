#pragma once
// Plays a loaded scene for a stretch of game time, optionally with the autopilot at the
// controls, and sums up the match: the executable's loop, shared with the benchmarks.
#include <memory>
#include <optional>

#include "app/match_handover.h"
#include "app/match_reporter.h"

namespace sp {
class Engine;
}  // namespace sp

namespace sp::app {

class Autopilot;

class ReplayRecorder;
class ReplayPlayer;

struct RunSettings {
    double seconds = 10.0;
    bool autoplay = false;
    bool report = true;                  // print the match's progress lines
    ReplayRecorder* recorder = nullptr;  // writes the run's input
    ReplayPlayer* replay = nullptr;      // plays recorded input instead of the autopilot
};

// What happens around each engine frame of a run, headless or in the window: the autopilot
// thinks before it, the reporter watches after it.
class MatchSession {
  public:
    MatchSession(Engine& engine, const RunSettings& settings,
                 const std::optional<MatchChoice>& match);
    ~MatchSession();
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    void before_step();
    // False once a match was left through one of its exits.
    bool after_step();
    // From the match's events.
    MatchSummary summary() const { return reporter_.summary(); }

  private:
    std::optional<MatchChoice> match_;
    MatchReporter reporter_;
    std::unique_ptr<Autopilot> autopilot_;
    ReplayPlayer* replay_;
};

// Steps `engine` until the time is up, the application quits or a match is left through one
// of its exits.
MatchSummary play(Engine& engine, const RunSettings& settings,
                  const std::optional<MatchChoice>& match);

}  // namespace sp::app
