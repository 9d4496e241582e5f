/*
 * Turns command-line options into a match choice, then writes such a choice to the state a
 * gameplay scene starts from. match_choice only computes a value, while the two hand-over
 * functions change shared state and so run first-time setup beforehand when it is still pending.
 */
#include "app/match_handover.h"

#include "engine/core/engine.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "store/map_table.h"
#include "store/saved_store.h"

namespace sp::app {

namespace {
std::optional<GameMode> mode_from_name(const std::string& name) {
    if (name == "campaign") return GameMode::Campaign;
    if (name == "minigun") return GameMode::MinigunFuryMode;
    if (name == "tdm") return GameMode::TDM;
    return std::nullopt;
}
}  // namespace

// An empty result has two meanings: with `error` untouched no match was asked for, with `error`
// set the mode name was unknown.
std::optional<MatchChoice> match_choice(const Options& o, std::string& error) {
    // A scene name alone does not ask for a match.
    if (!o.mode && !o.map && !o.level) return std::nullopt;
    MatchChoice choice;
    if (o.mode) {
        auto mode = mode_from_name(*o.mode);
        if (!mode) {
            error = "--mode expects campaign, minigun or tdm, got '" + *o.mode + "'";
            return std::nullopt;
        }
        choice.mode = *mode;
    }
    choice.map = o.map.value_or(1);
    choice.level = o.level.value_or(0);
    // An explicit scene wins. Otherwise "--mode tdm" alone gives map 1, level 0 and scene "TDM",
    // whatever the map.
    choice.scene = !o.scene.empty()               ? o.scene
                   : choice.mode == GameMode::TDM ? std::string("TDM")
                                                  : map_scene_name(choice.map);
    return choice;
}

void hand_over(const MatchChoice& choice) {
    // The menu prepares a fresh installation before any match.
    if (store::first_run_pending()) store::run_first_time_setup();
    LevelSelection::hand_over_mode(choice.mode);
    LevelSelection::hand_over_map(choice.map);
    LevelSelection::hand_over_level(choice.level);
}

void hand_over_trial(int weapon) {
    if (store::first_run_pending()) store::run_first_time_setup();
    GunSelection::hand_over_trial(weapon);
}

}  // namespace sp::app
