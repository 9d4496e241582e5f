#pragma once
// Plays a loaded scene for a stretch of game time, optionally with the autopilot at the
// controls, and sums up the match: the executable's loop, shared with the benchmarks.
#include <optional>

#include "app/match_handover.h"
#include "app/match_reporter.h"

namespace sp {
class Engine;
}

namespace sp::app {

struct RunSettings {
    double seconds = 10.0;
    bool autoplay = false;
    bool report = true;  // print the match's progress lines
};

// Steps `engine` until the time is up, the application quits or a match is left through one
// of its exits. For a match, the team deathmatch statistics come from the saved counters.
MatchSummary play(Engine& engine, const RunSettings& settings,
                  const std::optional<MatchChoice>& match);

}  // namespace sp::app
