/*
 * Plays matches from the main menu onwards and reports each one as it ends. Before a step the
 * session lets one of two pilots act; after it, the session opens a record when a match director
 * appears and closes it when the director is gone. Both the headless loop and its callers depend
 * on before_step and after_step bracketing each engine step.
 */
#include "app/menu_run.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "frontend/LevelSelection.h"
#include "match/GameManager.h"
#include "match/GameManager1.h"
#include "scenes/main_menu_scene.h"
#include "store/keys.h"

namespace sp::app {

// The ordered JSON type keeps the keys as listed here. Seconds are rounded to hundredths, so
// 83.456 becomes 83.46.
std::string summary_line(const PlayedMatch& m, int coins, int gems) {
    nlohmann::ordered_json line = {
        {"result", m.summary.result},
        {"mode", game_mode_name(m.mode)},
        {"map", m.map},
        {"level", m.level},
        {"kills", m.summary.kills},
        {"deaths", m.summary.deaths},
        {"headshots", m.summary.headshots},
        {"coins", coins},
        {"gems", gems},
        {"seconds", std::round(m.seconds * 100.0) / 100.0},
        {"loadout", m.loadout},
    };
    return line.dump();
}

MenuSession::MenuSession(Engine& engine, const MenuRunSettings& settings, OnMatch on_match)
    : engine_(engine),
      settings_(settings),
      on_match_(std::move(on_match)),
      match_pilot_(engine),
      menu_pilot_(settings.mode, settings.map, settings.route) {
    match_pilot_.leave_by_next = true;
}

// Saved running totals, not per-match figures; finish() subtracts two readings.
MenuSession::TeamCounters MenuSession::counters() const {
    const PrefsStore& store = engine_.prefs();
    return {store.get_int(keys::PlayerDeaths), store.get_int(keys::EnemyBotsKilled),
            store.get_int(keys::HeadshotKills)};
}

// A live director takes precedence over the scene name. With neither a director nor the menu
// scene, no pilot acts.
void MenuSession::before_step() {
    if (GameManager::instance)
        match_pilot_.think();
    else if (engine_.scenes().active_scene_name() == kMainMenuScene)
        menu_pilot_.think();
}

bool MenuSession::after_step() {
    // The gun shop's trial has a director for its HUD but is no match.
    if (GameManager::instance && !current_ && !GameManager1::instance) {
        // The reporter starts at the current end of the event queue, so earlier matches' events
        // stay out of this summary.
        current_.emplace(MatchReporter(settings_.report), counters(),
                         engine_.time().unscaled_time_precise());
        // Copied at the start, since the selection is shared state that the menu can change later.
        current_->match.mode = LevelSelection::currentMode;
        current_->match.map = LevelSelection::currentMap;
        current_->match.level = LevelSelection::currentLevel;
        for (size_t i = 0; i < keys::LoadoutItems.size(); ++i)
            current_->match.loadout[i] = engine_.prefs().get_int(keys::LoadoutItems[i]);
    }
    if (!current_) return true;
    current_->reporter.observe();
    if (GameManager::instance) return true;
    finish();  // left through one of its exits
    // Zero or less means no limit; with 3, the third finished match ends the run.
    return settings_.matches <= 0 || played_ < settings_.matches;
}

void MenuSession::finish() {
    PlayedMatch done = current_->match;
    done.summary = current_->reporter.summary();
    done.seconds = engine_.time().unscaled_time_precise() - current_->started;
    // Team deathmatch takes its counts from the saved totals: 40 kills before and 52 after give
    // 12. The result still comes from the events.
    if (done.mode == GameMode::TDM) {
        const TeamCounters after = counters();
        done.summary.deaths = after.deaths - current_->before.deaths;
        done.summary.kills = after.kills - current_->before.kills;
        done.summary.headshots = after.headshots - current_->before.headshots;
    }
    // `done` is a copy, so it outlives the record. The callback runs last and finds the session
    // ready for another match.
    current_.reset();
    ++played_;
    if (on_match_) on_match_(done);
}

void run_headless(Engine& engine, MenuSession& session, double seconds) {
    const long frames = std::lround(seconds / engine.config().frame_time);
    for (long i = 0; i < frames && !engine.application().quit_requested(); ++i) {
        session.before_step();
        engine.step();
        if (!session.after_step()) break;
    }
}

// Returns the number of finished matches; one still running when time is up is neither counted nor
// passed to the callback.
int play_from_menu(Engine& engine, const MenuRunSettings& settings,
                   const MenuSession::OnMatch& on_match) {
    MenuSession session(engine, settings, on_match);
    run_headless(engine, session, settings.seconds);
    return session.played();
}

}  // namespace sp::app
