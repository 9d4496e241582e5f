#include "app/match_reporter.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/event_queue.h"
#include "match/GameManager.h"
#include "match/GameManager1.h"
#include "match/TargetRange.h"
#include "match/match_events.h"
#include "player/playercontroller.h"

namespace sp::app {

MatchReporter::MatchReporter(bool print)
    : print_(print), events_(engine().service<EventQueue>().end()) {}

void MatchReporter::print(const std::string& text) const {
    std::printf("[%7.2f s] %s\n", time().time(), text.c_str());
    std::fflush(stdout);
}

void MatchReporter::observe_trial() {
    const GameManager1* trial = GameManager1::instance.get();
    if (!trial || !trial->timer) return;
    const std::string& shown = trial->timer->text;
    // Every ten seconds is enough to follow the countdown.
    if (shown != timer_ && shown.size() == 5 && (shown[4] == '0' || shown == "00:00")) {
        timer_ = shown;
        say("trial time left: ", timer_);
    }
    // Looked up once per trial: a search of the scene every frame would cost more than the
    // rest of the report.
    if (!range_) range_ = active_scene().find_object_of_type<TargetRange>();
    if (range_ && range_->downed() != downed_) {
        downed_ = range_->downed();
        say("targets down: ", downed_);
    }
    if (trial->completepenal && trial->completepenal->active_in_hierarchy() && !trial_over_) {
        trial_over_ = true;
        say("trial over");
    }
}

// Every kill counts, those after the deciding one too; the first win or loss decides.
void MatchReporter::count(const GameEvent& event) {
    namespace ev = match_events;
    if (event.name == ev::Kill) {
        summary_.kills += 1;
        say("kills: ", summary_.kills);
    } else if (event.name == ev::Death) {
        summary_.deaths += 1;
        say("player down");
    } else if (event.name == ev::Headshot) {
        summary_.headshots += 1;
    } else if (event.name == ev::TeamScore) {
        if (event.value == player_score_ && event.other == enemy_score_) return;
        player_score_ = event.value;
        enemy_score_ = event.other;
        say("team points: us ", player_score_, ", them ", enemy_score_);
    } else if (event.name == ev::ObjectiveReached) {
        say("objective reached");
    } else if ((event.name == ev::Win || event.name == ev::Loss) &&
               summary_.result == "undecided") {
        summary_.result = event.name == ev::Win ? "won" : "lost";
        say(event.name == ev::Win ? "match won" : "match lost");
    } else if (event.name == ev::Exit) {
        say("leaving for ", event.text);
    }
}

void MatchReporter::read_events() {
    for (const GameEvent& event : engine().service<EventQueue>().read(events_))
        count(event);
}

void MatchReporter::observe() {
    if (const std::string& scene = scenes().active_scene_name(); scene != scene_) {
        scene_ = scene;
        say("scene: ", scene_);
    }
    observe_trial();
    // Read first: the director that published the last events may be gone with its scene.
    read_events();
    GameManager* gm = GameManager::instance.get();
    // The trial scene's director only lends its HUD: there is no match to report.
    if (!gm || !gm->is_active_and_enabled()) return;
    summary_.seen = true;
    if (gm->Instructions && gm->Instructions->text != instructions_) {
        instructions_ = gm->Instructions->text;
        if (!instructions_.empty()) say("mission: ", instructions_);
    }
    if (gm->objcount && gm->objcount->text != objective_) {
        objective_ = gm->objcount->text;
        say("objective:", objective_);
    }
    if (gm->spawnedEnemies != spawned_) {
        spawned_ = gm->spawnedEnemies;
        say("bots spawned: ", spawned_);
    }
    if (GameObject* player = gm->_activePlayer.get())
        if (auto* pc = player->get_component<playercontroller>()) {
            const int shown = static_cast<int>(pc->hitpoints / 10.0f);
            if (shown / 10 != health_ / 10) say("player health: ", shown);
            health_ = shown;
        }
}

}  // namespace sp::app
