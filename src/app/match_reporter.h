#pragma once
// Prints what happens in a headless match as it goes: the scene, the objective, spawns,
// kills, points, and the trial's countdown. The summary comes from the director's events.
#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/util/format.h"

namespace sp {
class GameManager;
class TargetRange;
struct GameEvent;
}  // namespace sp

namespace sp::app {

// The outcome of a match as the headless command reports it.
struct MatchSummary {
    std::string result = "undecided";  // "won", "lost" or "undecided"
    int kills = 0;
    int deaths = 0;
    int headshots = 0;
    bool seen = false;  // a director was running at some point
};

class MatchReporter {
  public:
    // A silent reporter only keeps the summary. It follows the events published from now on.
    explicit MatchReporter(bool print = true);
    // Call once per frame; prints only what changed since the last call.
    void observe();
    const MatchSummary& summary() const { return summary_; }

  private:
    void read_events();
    void count(const GameEvent& event);
    // Put together only when printed: most runs report nothing but the summary.
    template <class... A>
    void say(const A&... parts) const {
        if (print_) print(concat(parts...));
    }
    void print(const std::string& text) const;
    void observe_trial();

    bool print_;

    std::string scene_;
    std::string timer_;
    bool trial_over_ = false;
    int downed_ = 0;
    Ref<TargetRange> range_;
    std::string objective_;
    std::string instructions_;
    int spawned_ = 0;
    int player_score_ = 0;
    int enemy_score_ = 0;
    int health_ = -1;      // the displayed health, in steps of 10
    uint64_t events_ = 0;  // position in the engine's event queue
    MatchSummary summary_;
};

}  // namespace sp::app
