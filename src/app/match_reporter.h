#pragma once
// Prints what happens in a headless match as it goes: the objective, spawns, kills, points.
#include <string>

namespace sp::app {

class MatchReporter {
public:
    // Call once per frame; prints only what changed since the last call.
    void observe();

private:
    std::string objective_;
    std::string instructions_;
    int spawned_ = 0;
    int kills_ = 0;
    int player_score_ = 0;
    int enemy_score_ = 0;
    int health_ = -1;  // the displayed health, in steps of 10
    bool stopped_ = false;
};

}  // namespace sp::app
