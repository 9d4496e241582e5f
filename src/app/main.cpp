// strikepoint: the game's executable. Headless runs use a fixed frame time so that every run
// with the same seed plays out the same; a window run plays in real time.
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>
#include "app/demo_scene.h"
#include "app/match_handover.h"
#include "app/match_runner.h"
#include "app/menu_run.h"
#include "app/options.h"
#include "app/replay.h"
#include "app/window_module.h"
#include "content/content_paths.h"
#include "engine/core/engine.h"
#include "engine/prefs/folder_lock.h"
#include "engine/util/private_files.h"
#include "match/GameManager.h"
#include "match/GameManager1.h"
#include "scenes/content_service.h"
#include "scenes/gameplay_scenes.h"
#include "scenes/main_menu_scene.h"
#include "scenes/try_gun_scene.h"
#include "services/analytics.h"
#include "services/crash_reporter.h"
#include "store/keys.h"

namespace {

// The run played, but its progress is not in the saved store.
constexpr int kExitUnsaved = 3;

// Playing on without the store is allowed, but the exit status says so.
int saved_status(sp::Engine& engine, int status) {
    // Only a status of 0 is replaced; a run that already failed keeps its own, more telling
    // status.
    if (status != 0 || !engine.prefs().unsaved()) return status;
    std::fprintf(stderr, "strikepoint: progress could not be saved to %s (see the log above)\n",
                 engine.prefs().file().c_str());
    return kExitUnsaved;
}

// --screenshot FILE: the window's last frame. Returns 1 when it could not be saved.
int save_screenshot(const sp::app::Options& o, const sp::app::FrontEnd* window) {
    // Nothing asked for counts as success. A request without a window never gets this far, because
    // run() refuses --screenshot together with --headless.
    if (!window || o.screenshot.empty()) return 0;
    std::string why;
    if (!window->screenshot(o.screenshot, why)) {
        std::fprintf(stderr, "strikepoint: screenshot failed: %s\n", why.c_str());
        return 1;
    }
    std::printf("Screenshot saved to %s\n", o.screenshot.c_str());
    return 0;
}

// The autopilot plays from the menu, one summary line per match; in the window when there is
// one.
int play_from_menu(sp::Engine& engine, const sp::app::Options& o, sp::app::FrontEnd* window) {
    constexpr double kSecondsPerMatch = 900.0;
    // A given --seconds wins. Otherwise --matches 3 allows 2700 s for the whole run; with neither
    // option a window run has no limit (0) and a headless one stops after 900 s.
    const double seconds = o.seconds_given ? o.seconds
                           : o.matches     ? kSecondsPerMatch * *o.matches
                                           : (window ? 0.0 : kSecondsPerMatch);
    std::printf("Strikepoint (%s) - the autopilot plays from the menu, seed %u\n",
                window ? window->description().c_str() : "headless", o.seed);
    sp::app::MenuSession session(engine, {.matches = o.matches.value_or(0), .seconds = seconds},
                                 [&engine](const sp::app::PlayedMatch& m) {
                                     // Saved after each match, so a long run that is cut short
                                     // loses no more than the match in progress.
                                     engine.prefs().save();
                                     const std::string line = sp::app::summary_line(
                                         m, engine.prefs().get_int(sp::keys::Coins),
                                         engine.prefs().get_int(sp::keys::Gems));
                                     std::printf("%s\n", line.c_str());
                                     std::fflush(stdout);
                                 });
    // Both branches drive the same session. The window calls it through the hooks, where a false
    // from after_step ends the run; the hooks hold it by reference, so it must outlive run().
    if (window) {
        window->run(engine,
                    {.before_step = [&session] { session.before_step(); },
                     .after_step = [&session] { return session.after_step(); }},
                    seconds);
    } else {
        sp::app::run_headless(engine, session, seconds);
    }
    // Progress is saved before the screenshot is tried, so a failed screenshot returns 1 without
    // costing the player anything.
    engine.prefs().save();
    if (save_screenshot(o, window) != 0) return 1;
    std::printf("Done after %d matches and %d frames\n", session.played(),
                engine.time().frame_count());
    return saved_status(engine, 0);
}

// The run's last line: a match's JSON summary, else the number of frames.
std::string summary_line(sp::Engine& engine, const std::optional<sp::app::MatchChoice>& match,
                         const sp::app::MatchSummary& s) {
    if (!match) return "Done after " + std::to_string(engine.time().frame_count()) + " frames";
    // Replays store this text and compare it whole, so changing a key, the key order or the
    // rounding makes earlier recordings end as a mismatch. The ordered type keeps the keys as
    // written here instead of sorting them. Seconds are rounded to hundredths: 61.2345 becomes
    // 61.23.
    nlohmann::ordered_json line = {
        {"result", s.result},
        {"mode", sp::game_mode_name(match->mode)},
        {"map", match->map},
        {"level", match->level},
        {"kills", s.kills},
        {"deaths", s.deaths},
        {"headshots", s.headshots},
        {"coins", engine.prefs().get_int(sp::keys::Coins)},
        {"gems", engine.prefs().get_int(sp::keys::Gems)},
        {"seconds", std::round(engine.time().unscaled_time() * 100.0) / 100.0},
    };
    return line.dump();
}

void restore_store(sp::PrefsStore& store, const sp::app::Replay& replay) {
    for (const auto& [key, value] : replay.store) {
        // The variant holds one type at a time, so at most one of these three tests matches and a
        // value goes back under the type it was recorded with.
        if (const auto* i = std::get_if<std::int32_t>(&value)) store.set_int(key, *i);
        if (const auto* f = std::get_if<float>(&value)) store.set_float(key, *f);
        if (const auto* t = std::get_if<std::string>(&value)) store.set_string(key, *t);
    }
}

// Runs one command from its checks to its exit status; `replay` is null for ordinary play. The
// order matters: options are checked and the window opened before the data folder is touched, the
// folder is locked before the engine is built on it, and the store, screen size and match choice
// are in place before the scene loads. The caller's gun cache is moved from, so it is spent
// afterwards.
int run(const sp::app::Options& o, const sp::app::Replay* replay, sp::GunCatalogueCache& guns) {
    if (!o.screenshot.empty() && o.headless) {
        // Saying nothing would pass a missing file off as taken.
        std::fprintf(stderr,
                     "strikepoint: --screenshot draws in a window; it takes no --headless\n");
        return 2;
    }
    if (o.matches && (!o.autoplay || o.mode || o.map || o.level || o.try_gun || !o.scene.empty())) {
        std::fprintf(stderr,
                     "strikepoint: --matches plays from the menu: it needs --autoplay and "
                     "takes no --mode, --map, --level, --scene or --try-gun\n");
        return 2;
    }
    // The window opens first: without one a window run stops before touching saved data.
    std::unique_ptr<sp::app::FrontEnd> window;
    if (!o.headless) {
        std::string why;
        window = sp::app::open_window(o, why);
        if (!window) {
            std::fprintf(stderr, "strikepoint: %s (use --headless to play without a window)\n",
                         why.c_str());
            return 2;
        }
    }
    std::string error;
    auto match = sp::app::match_choice(o, error);
    // The error text decides, not the optional: an empty match without an error means that the
    // options ask for no match, and a scene is picked further down.
    if (!error.empty()) {
        std::fprintf(stderr, "strikepoint: %s\n", error.c_str());
        return 2;
    }
    sp::EngineConfig config;
    // A replay starts from the recorded store and keeps it in memory.
    if (!replay)
        config.data_dir =
            sp::normal_path(o.data_dir.empty() ? sp::app::default_data_dir() : o.data_dir);
    config.seed = o.seed;
    config.cache_dir = sp::app::default_cache_dir();
    // Held until the process ends: a second copy on the folder would lose one copy's progress.
    std::optional<sp::FolderLock> lock;
    // A replay works on no data folder and so takes no lock. The lock is declared before the
    // engine, so it is released only after the engine has been destroyed.
    if (!replay) lock.emplace(config.data_dir);
    if (lock && lock->state() == sp::FolderLock::State::busy) {
        std::fprintf(stderr,
                     "strikepoint: the data folder %s is in use by %s; only one copy of the game "
                     "can play from it\n",
                     config.data_dir.c_str(), lock->detail().c_str());
        return kExitUnsaved;
    }
    // Unlike a busy folder, a failed lock does not show that another copy is playing, so the run
    // goes on with a warning.
    if (lock && lock->state() == sp::FolderLock::State::failed)
        std::fprintf(stderr, "strikepoint: cannot lock the data folder (%s)\n",
                     lock->detail().c_str());
    sp::Engine engine(config);
    engine.service<sp::ContentService>().guns = std::move(guns);  // read once, for the options
    std::optional<sp::app::Replay> recording;
    // Restored before any scene is built, so that scenes start from the recorded values and not
    // from an empty store.
    if (replay) restore_store(engine.prefs(), *replay);
    // The store is copied here, ahead of the start-up services and the first scene, because a
    // replay restores it at this same point; a later copy could hold changes that the replay would
    // then make twice. Input and summary are filled in after play.
    if (!o.record.empty())
        recording = sp::app::Replay{.seed = o.seed,
                                    .args = sp::app::replay_args(o),
                                    .content = sp::app::content_hash(),
                                    .store = engine.prefs().entries(),
                                    .input = {},
                                    .summary = {}};
    sp::register_game_scenes(engine.scenes());
    engine.scenes().add_scene(sp::app::kDemoScene, sp::app::build_demo_scene);
    // The menu initialises analytics before any event; a run that starts in a match does too.
    engine.service<sp::Analytics>().initialise();
    // From here on, errors the engine carries on from go to crash.log as well.
    engine.service<sp::CrashReporter>().initialise();
    if (window) {
        // Scenes fit their canvases to the screen when they are built.
        const glm::ivec2 size = window->drawable_size();
        // A size of zero in either direction is ignored, and the application keeps the screen size
        // it has.
        if (size.x > 0 && size.y > 0) engine.application().set_screen_size(size.x, size.y);
        // A match with its time scale at 0 does not count as running, so the pointer is let go
        // while the game is paused. Either manager's instance marks a match. The function keeps a
        // reference to the engine.
        window->add_devices(engine, [&engine] {
            return (sp::GameManager::instance || sp::GameManager1::instance) &&
                   engine.time().time_scale() > 0.0f;
        });
    }

    // The game starts in the menu.
    std::string scene = match             ? match->scene
                        : o.try_gun       ? std::string(sp::kTryGunScene)
                        : o.scene.empty() ? std::string(sp::kMainMenuScene)
                                          : o.scene;
    // Checked apart from loading so that the statuses differ: a mistyped --scene is a bad command
    // (2), while a known scene that fails to start is a failed run (1).
    if (!engine.scenes().has_scene(scene)) {
        std::fprintf(stderr, "strikepoint: unknown scene '%s'\n", scene.c_str());
        return 2;
    }
    // The choice has to be handed over before load_now, which builds the scene that reads it.
    if (match) sp::app::hand_over(*match);
    if (o.try_gun) sp::app::hand_over_trial(*o.try_gun);
    if (!engine.scenes().load_now(scene)) {
        std::fprintf(stderr, "strikepoint: scene '%s' did not start: %s\n", scene.c_str(),
                     engine.scenes().last_error().c_str());
        return 1;
    }
    // This tests the scene finally chosen, so an explicit --scene naming the menu counts too. With
    // --autoplay and a match, control goes on to the single run below.
    if (o.autoplay && !match && scene == sp::kMainMenuScene) {
        // play_from_menu is given neither a recorder nor a player, so a recording of it would hold
        // no input.
        if (!o.record.empty() || replay) {
            std::fprintf(stderr,
                         "strikepoint: --record and --replay play one match or scene, "
                         "not the autopilot's menu run\n");
            return 2;
        }
        return play_from_menu(engine, o, window.get());
    }
    sp::app::ReplayRecorder recorder(engine);
    std::optional<sp::app::ReplayPlayer> player;
    if (replay) player.emplace(engine, replay->input);
    // The settings carry plain pointers to the two locals above, null when that side is off. Both
    // locals live until run() returns, well past the play call.
    const sp::app::RunSettings settings{.seconds = o.seconds,
                                        .autoplay = o.autoplay,
                                        .recorder = recording ? &recorder : nullptr,
                                        .replay = player ? &*player : nullptr};
    sp::app::MatchSummary s;
    if (window) {
        // A window run takes the limit only when --seconds was given, and otherwise lasts until it
        // is closed; a headless run uses o.seconds either way, since nobody is there to end it.
        const double seconds = o.seconds_given ? o.seconds : 0.0;
        std::printf("Strikepoint (%s) - scene %s, seed %u, %s\n", window->description().c_str(),
                    scene.c_str(), o.seed,
                    seconds > 0 ? (std::to_string(std::lround(seconds)) + " s of game time").c_str()
                                : "until the window is closed");
        s = window->play(engine, settings, match, seconds);
    } else {
        std::printf("Strikepoint (headless) - scene %s, seed %u, %.0f s of game time\n",
                    scene.c_str(), o.seed, o.seconds);
        s = sp::app::play(engine, settings, match);
    }
    engine.prefs().save();
    if (save_screenshot(o, window.get()) != 0) return 1;
    // Built once and used three times: printed, stored in a recording, and compared with the
    // recorded line in a replay.
    const std::string line = summary_line(engine, match, s);
    if (match)
        std::printf("%s\n", line.c_str());
    else
        std::printf("%s; saved store: %s\n", line.c_str(),
                    engine.prefs().persistent() ? engine.prefs().file().c_str() : "(memory only)");
    if (recording) {
        // The recorder's bytes are complete only now that play has ended, so the file is written
        // here and not during the run.
        recording->input = recorder.bytes();
        recording->summary = line;
        std::string why;
        if (!sp::app::save_replay(o.record, *recording, why)) {
            std::fprintf(stderr, "strikepoint: %s\n", why.c_str());
            return 1;
        }
    }
    // Comparing the whole line catches any drift that reaches the result: a replay ending with 11
    // kills where the recording had 12 fails, and so does one with the same score but another
    // time. Damaged input is reported first, as it would explain a different ending. The player
    // exists whenever `replay` is set.
    if (replay && (player->failed() || line != replay->summary)) {
        std::fprintf(stderr, "strikepoint: the replay %s; the recorded run ended with\n%s\n",
                     player->failed() ? "has damaged input" : "ended otherwise",
                     replay->summary.c_str());
        return 1;
    }
    return saved_status(engine, 0);
}

// Plays a recorded run: its command, headless, with its seed and its input.
int run_replay(const std::string& file, sp::GunCatalogueCache& guns) {
    std::string error;
    const auto replay = sp::app::load_replay(file, error);
    if (!replay) {
        std::fprintf(stderr, "strikepoint: %s\n", error.c_str());
        return 2;
    }
    // The first word stands where argv[0] would, and --headless is added because a replay needs
    // the fixed frame time. The pointers refer to strings inside `replay`, which must stay alive
    // and unchanged while they are in use.
    std::vector<const char*> args{"strikepoint", "--headless"};
    for (const std::string& a : replay->args)
        args.push_back(a.c_str());
    auto parsed = sp::app::parse_options(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "strikepoint: the command recorded in %s is not understood: %s\n",
                     file.c_str(), parsed.error.c_str());
        return 2;
    }
    // The seed field of the replay overrides whatever seed the parsed arguments gave.
    parsed.options.seed = replay->seed;
    return run(parsed.options, &*replay, guns);
}

}  // namespace

// Exit statuses: 0 for a finished run, 1 for something that failed while running, 2 for a command
// that is refused or cannot start, and 3 when progress was not saved or the data folder is in use.
int main(int argc, char** argv) {
    sp::GunCatalogueCache guns;
    // The limits come from the game's content, so the parser and the usage text agree on them; the
    // gun catalogue read for this stays in `guns` for the engine to take over.
    const sp::app::Limits limits = sp::app::content_limits(guns);
    auto parsed = sp::app::parse_options({argv, static_cast<size_t>(argc)}, limits);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "strikepoint: %s\n%s", parsed.error.c_str(),
                     sp::app::usage(limits).c_str());
        return 2;
    }
    // Help and version are answered before the check for missing content, so that check cannot
    // turn them into an error.
    if (parsed.options.help) {
        std::printf("%s", sp::app::usage(limits).c_str());
        return 0;
    }
    if (parsed.options.version) {
        std::printf("strikepoint %s\n", sp::app::kVersion);
        return 0;
    }
    if (const std::string missing = sp::missing_content_message(); !missing.empty()) {
        std::fprintf(stderr, "strikepoint: %s\n", missing.c_str());
        return 1;
    }
    if (!parsed.options.record.empty() && !parsed.options.headless) {
        std::fprintf(stderr, "strikepoint: --record records headless runs; add --headless\n");
        return 2;
    }
    try {
        // Only the file name is passed on: the replayed run takes its options from the recording,
        // and the others on this command line do not reach it.
        if (!parsed.options.replay.empty()) return run_replay(parsed.options.replay, guns);
        return run(parsed.options, nullptr, guns);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "strikepoint: fatal error: %s\n", e.what());
        return 1;
    }
}
