#pragma once
// Hands a match over to a gameplay scene the way the menu does: the level selection's
// statics and the saved "mode" and "currentmap" keys.
#include <optional>
#include <string>

#include "app/options.h"
#include "store/game_mode.h"

namespace sp::app {

struct MatchChoice {
    GameMode mode = GameMode::Campaign;
    int map = 1;    // 1..5
    int level = 0;  // 0-based
    std::string scene;
};

// Empty when the options ask for no match; `error` is set for a bad mode name.
std::optional<MatchChoice> match_choice(const Options& options, std::string& error);
void hand_over(const MatchChoice& choice);
// The gun shop's hand-over to its trial scene: "tryonce" = 1 and the weapon under "trygun".
void hand_over_trial(int weapon);

}  // namespace sp::app
