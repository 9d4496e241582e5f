#include "app/match_reporter.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "match/GameManager.h"
#include "match/GameManager1.h"
#include "match/TargetRange.h"
#include "player/playercontroller.h"

namespace sp::app {

void MatchReporter::say(const std::string& text) const {
    if (!print_) return;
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
        say("trial time left: " + timer_);
    }
    // Looked up once per trial: a search of the scene every frame would cost more than the
    // rest of the report.
    if (!range_) range_ = active_scene().find_object_of_type<TargetRange>();
    if (range_ && range_->downed() != downed_) {
        downed_ = range_->downed();
        say(concat("targets down: ", downed_));
    }
    if (trial->completepenal && trial->completepenal->active_in_hierarchy() && !trial_over_) {
        trial_over_ = true;
        say("trial over");
    }
}

void MatchReporter::update_summary(const GameManager& gm) {
    // The match end clears the points, so the outcome is latched once it is known.
    if (summary_.result != "undecided") return;
    if (gm.isTdm) {
        // The deciding frame also clears the points: read the result off the panels.
        summary_.kills = std::max(summary_.kills, gm.userPoints);
        summary_.headshots = std::max(summary_.headshots, gm.headShots);
        auto shown = [](const Ref<GameObject>& panel) {
            return panel && panel->active_in_hierarchy();
        };
        if (shown(gm.gameWinPanelTDM))
            summary_.result = "won";
        else if (shown(gm.gameLoosePanelTDM))
            summary_.result = "lost";
        return;
    }
    summary_.kills = gm.levelBasedKills;
    summary_.headshots = std::max(summary_.headshots, GameManager::headshotLvlScore);
    if (gm.loosed) {
        summary_.result = "lost";
        summary_.deaths = 1;
    } else if (gm.gameWinPanel && gm.gameWinPanel->active_in_hierarchy()) {
        // The panel shows on the frame the win is paid, and the frame's end has saved it:
        // reaching the kill target alone has stored nothing yet.
        summary_.result = "won";
    }
}

void MatchReporter::observe() {
    if (const std::string& scene = scenes().active_scene_name(); scene != scene_) {
        scene_ = scene;
        say("scene: " + scene_);
    }
    observe_trial();
    GameManager* gm = GameManager::instance.get();
    // The trial scene's director only lends its HUD: there is no match to report.
    if (!gm || !gm->is_active_and_enabled()) return;
    summary_.seen = true;
    update_summary(*gm);
    if (gm->Instructions && gm->Instructions->text != instructions_) {
        instructions_ = gm->Instructions->text;
        if (!instructions_.empty()) say("mission: " + instructions_);
    }
    if (gm->objcount && gm->objcount->text != objective_) {
        objective_ = gm->objcount->text;
        say("objective:" + objective_);
    }
    if (gm->spawnedEnemies != spawned_) {
        spawned_ = gm->spawnedEnemies;
        say(concat("bots spawned: ", spawned_));
    }
    if (gm->levelBasedKills != kills_) {
        kills_ = gm->levelBasedKills;
        say(concat("kills: ", kills_, " of ", gm->maxEnemies));
    }
    if (gm->playerScore != player_score_ || gm->enemyScore != enemy_score_) {
        player_score_ = gm->playerScore;
        enemy_score_ = gm->enemyScore;
        say(concat("team points: us ", player_score_, ", them ", enemy_score_));
    }
    if (GameObject* player = gm->_activePlayer.get())
        if (auto* pc = player->get_component<playercontroller>()) {
            const int shown = static_cast<int>(pc->hitpoints / 10.0f);
            if (shown / 10 != health_ / 10) say(concat("player health: ", shown));
            health_ = shown;
        }
    if (gm->gamestopped && !stopped_) {
        stopped_ = true;
        say(gm->loosed ? "match lost" : "match decided");
    }
}

}  // namespace sp::app
