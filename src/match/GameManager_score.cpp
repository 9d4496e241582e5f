// The director's bookkeeping during play: kill objective, team points, headshots, streaks,
// kill notices, the ammo counter and the per-frame loading bar and grenade button.
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "engine/util/mathf.h"
#include "match/GameManager.h"
#include "match/match_events.h"
#include "store/saved_store.h"

namespace sp {

namespace {

constexpr float kNoticeSeconds = 1.5f;

}  // namespace

void GameManager::UpdateObjective() {
    objectiveCount += 100;
    levelBasedKills += 1;
    match_events::publish(match_events::Kill, levelBasedKills);
    set_text(objcount, concat(objectiveCount / 100, " / ", maxEnemies));
    if (currentLevel == 0 && objectiveCount == 200 && !isTdm && !autoShoot && !issniper)
        autoshootCoroutin = start_routine(auto_shoot_suggestion(1.5f));
    // Nothing stops a later kill from running these again.
    if (objectiveCount >= level_points(currentLevel)) {
        if (!objective_reached_) {
            // The level is decided here: a later death no longer loses it.
            objective_reached_ = true;
            match_events::publish(match_events::ObjectiveReached, levelBasedKills);
            match_events::publish(match_events::Win);
        }
        start_routine(RewardPanel());
        invoke("victoryon", 4.0f, [this] { victoryon(); });
        invoke("victroryoff", 7.0f, [this] { victroryoff(); });
    }
}

void GameManager::UpdateScore() {
    match_events::publish(match_events::TeamScore, playerScore, enemyScore);
    set_text(playerPointsText, to_text(playerScore));
    set_text(enemyPointsText, to_text(enemyScore));
    CheckTDMScore();
}

void GameManager::AddEnemiesKilled() {
    if (playerPointsAnim) playerPointsAnim->play("OurScore");
    userPoints += 1;
    playerScore += 10;
    match_events::publish(match_events::Kill, userPoints);
    UpdateScore();
    store::add_int(keys::EnemyBotsKilled, 1);
}

void GameManager::AddPlayerKilled() {
    log("Enemy Score Added");
    enemyPoints += 1;
    enemyScore += 10;
    if (enemyPointsAnim) enemyPointsAnim->play("Them");
    UpdateScore();
    store::add_int(keys::FriendlyBotsKilled, 1);
}

void GameManager::Death() {
    if (isTdm) {
        match_events::publish(match_events::Death);
        log("Enemy Score Added");
        enemyScore += 10;
        enemyPoints += 1;
        store::add_int(keys::PlayerDeaths, 1);
        UpdateScore();
        return;
    }
    // Called every frame while the player is down.
    if (!player_down_) match_events::publish(match_events::Death);
    player_down_ = true;
    // A level is lost only if the player falls before its kill target is reached; a death
    // during the victory banner would otherwise show both the win and the loss.
    if (!loosed && objectiveCount < level_points(currentLevel)) start_routine(GameLoose(1.0f));
}

void GameManager::CheckTDMScore() {
    if (playerScore < enemyScore)
        set_text(tdmCurrentStatus, "Losing", kRed);
    else if (playerScore > enemyScore)
        set_text(tdmCurrentStatus, "Winning", kGreen);
    else
        set_text(tdmCurrentStatus, "Draw", kBlue);

    // The player's team is tested first, so it wins when both reached the total.
    const bool won = playerScore >= totalScore;
    if (!won && enemyScore < totalScore) return;
    if (won) match_events::publish(match_events::ObjectiveReached, userPoints);
    MuteAllAudios();
    if (gameMusic) gameMusic->stop();
    if (won) {
        TDMGameWin();
        set_shown(gameWinPanelTDM, true);
    } else {
        TDMGameLoose();
        set_shown(gameLoosePanelTDM, true);
    }
    gamestopped = true;
}

void GameManager::AddHeadShots() {
    match_events::publish(match_events::Headshot);
    if (isTdm) {
        headShots += 1;
        UpdateScore();
        store::add_int(keys::HeadshotKills, 1);
    } else {
        headshotLvlScore += 1;
    }
    cancel_invoke("hideheadshot");
    set_shown(headShotImage, true);
    invoke("hideheadshot", kNoticeSeconds, [this] {
        set_shown(headShotImage, false);
        set_shown(KillShotImage, false);
    });
}

void GameManager::CheckKillStreak() {
    if (killStreak < 3) {
        set_shown(kill_Streak_Obj, false);
    } else if (kill_Streak_Obj) {
        kill_Streak_Obj->set_active(true);
        if (Transform* first = kill_Streak_Obj->transform().child(0))
            if (auto* text = first->game_object().get_component<Text>())
                text->text = to_text(killStreak);
    }
    int sound = -1;
    if (killStreak == 3) sound = 0;
    if (killStreak == 4) sound = 1;
    if (killStreak >= 5) sound = 2;
    if (sound >= 0 && streakSource && sound < static_cast<int>(streakSounds.size()))
        streakSource->play_one_shot(streakSounds[static_cast<size_t>(sound)]);
    // The display restarts after five kills, so no recorded best exceeds 4.
    if (killStreak >= 5) killStreak = 0;
    if (killStreak >= matchMaxStreak) matchMaxStreak = killStreak;
    if (killStreak >= prefs().get_int(keys::MaxKillStreak))
        prefs().set_int(keys::MaxKillStreak, killStreak);
}

void GameManager::SetKillNameText(const std::string& name) {
    set_shown(killNameText, true);
    // Written into the text's own storage: a new string per kill would allocate.
    if (killTextName) killTextName->text.assign("Your Team Killed : ").append(name);
    // Each notice hides 1.5 s after itself; an earlier hide is not cancelled.
    invoke("hidekillname", kNoticeSeconds, [this] { set_shown(killNameText, false); });
}

void GameManager::UpdateAmmoText(int bulletsLeft, int ammo) {
    if (bulletsLeft < 1 && ammo < 1) {
        set_text(ammo_text, "NoAmmo", kRed);
        set_shown(changeguntext, true);
        zerobullats = true;
        return;
    }
    zerobullats = false;
    set_text(ammo_text, concat(bulletsLeft, "/", ammo), kWhite);
    set_shown(changeguntext, false);
}

void GameManager::update() {
    update_loading_bar();
    set_shown(grnadebutton, prefs().get_int(keys::GrenadeCount) > 0);
}

void GameManager::update_loading_bar() {
    if (!asyncLevelLoad) return;
    if (!loadingBar || !loadingText) {
        if (!warned_async_) log("Async not loaded!");
        warned_async_ = true;
        return;
    }
    const float progress = clamp01(asyncLevelLoad->progress());
    loadingBar->set_fill_amount(progress);
    loadingText->text = concat(round_to_int(100.0f * progress), "%");
}

}  // namespace sp
