#pragma once
// Plays from the menu: the menu pilot finds each match through the menu's widgets, the match
// autopilot plays it and leaves through the next-level button, and the menu reopens on the
// next level. One summary per match.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/autopilot.h"
#include "app/match_reporter.h"
#include "app/menu_pilot.h"
#include "store/game_mode.h"

namespace sp {
class Engine;
}

namespace sp::app {

struct MenuRunSettings {
    int matches = 0;  // stop after this many matches; 0: no limit
    double seconds = 10.0;
    bool report = true;                  // print the match's progress lines
    GameMode mode = GameMode::Campaign;  // what the menu pilot picks
    int map = 1;
    MenuRoute route = MenuRoute::play;
};

// One match as it was played.
struct PlayedMatch {
    MatchSummary summary;
    GameMode mode = GameMode::Campaign;
    int map = 1;
    int level = 0;
    double seconds = 0.0;          // from the match's start to its exit
    std::array<int, 5> loadout{};  // "firstitem".."fifthitem" as the match started
};

// The JSON summary line of a match: result, mode, map, level, kills, deaths, headshots, the
// coin and gem balances, the seconds played and the loadout.
std::string summary_line(const PlayedMatch& match, int coins, int gems);

// What happens around each engine frame of a run from the menu, headless or in the window.
class MenuSession {
  public:
    using OnMatch = std::function<void(const PlayedMatch&)>;
    MenuSession(Engine& engine, const MenuRunSettings& settings, OnMatch on_match);

    void before_step();
    // False once the asked number of matches was played.
    bool after_step();
    int played() const { return played_; }

  private:
    // Team deathmatch counts in the saved statistics; the deciding frame clears the director's.
    struct TeamCounters {
        int deaths = 0;
        int kills = 0;
        int headshots = 0;
    };
    struct Current {
        // Built in place: a braced temporary moved into the optional trips a false
        // maybe-uninitialized warning of GCC 12 in Release.
        Current(MatchReporter r, TeamCounters b, double s)
            : reporter(std::move(r)), before(b), started(s) {}
        PlayedMatch match;
        MatchReporter reporter;
        TeamCounters before;
        double started = 0.0;
    };
    TeamCounters counters() const;
    void finish();

    Engine& engine_;
    MenuRunSettings settings_;
    OnMatch on_match_;
    Autopilot match_pilot_;
    MenuPilot menu_pilot_;
    std::optional<Current> current_;
    int played_ = 0;
};

// Steps `engine` with `session` around each frame until it says stop, `seconds` of game time
// pass or the application quits.
void run_headless(Engine& engine, MenuSession& session, double seconds);

// Steps `engine` (with the menu loaded) until `matches` matches were left, the time is up or
// the application quits; calls `on_match` as each match ends. Returns how many were played.
int play_from_menu(Engine& engine, const MenuRunSettings& settings,
                   const MenuSession::OnMatch& on_match);

}  // namespace sp::app
