/*
 * Installs callbacks on a bot's CharacterDamage and, when the bot dies, sends the death to one of
 * two handlers chosen by its kind. Both handlers split on the director's isTdm: without it a death
 * updates the objective and asks for a new enemy, with it the death is reported by the bot's side.
 * The director and the spawner are looked up when something happens, so a bot can be wired before
 * they exist. Pick-ups and effects are taken from the scene's effect pool, which
 * reserve_death_drops() stocks beforehand.
 */
#include "bots/bot_death.h"

#include "engine/core/engine.h"
#include "frontend/LevelSelection.h"
#include "kit/botlayer/bot_brain.h"
#include "kit/botlayer/character_damage.h"
#include "kit/shooter/effect_pool.h"
#include "match/GameManager.h"
#include "match/PlayerName.h"
#include "match/SpawnManager.h"
#include "weapons/AutoAiming.h"

namespace sp {

namespace {

using botlayer::CharacterDamage;
using botlayer::DeathInfo;

constexpr float kPickupLifetime = 8.0f;
constexpr float kAimResumeDelay = 1.5f;
// Drops and effects shown at once at most: a few deaths within a pick-up's 8 s.
constexpr int kDropCopies = 4;

// Shows a random entry of `from` one unit above `at`, removed after 8 s if still there.
void drop_pickup(Scene& scene, const std::vector<Prefab>& from, glm::vec3 at) {
    // An empty list has to return before the draw, as there is no valid index to pick. The upper
    // bound of the draw is exclusive, so a list of 3 gives 0, 1 or 2.
    if (from.empty()) return;
    const Prefab& p = from[static_cast<size_t>(rng().range(0, static_cast<int>(from.size())))];
    if (!p) return;
    scene.system<shooter::EffectPool>().take(p, at + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0),
                                             nullptr, kPickupLifetime);
}

void screen_effect(Scene& scene, const GameManager& gm, glm::vec3 at) {
    if (gm.vfxScreen)
        scene.system<shooter::EffectPool>().take(gm.vfxScreen, at + glm::vec3(0, 1, 0),
                                                 glm::quat(1, 0, 0, 0));
}

void release_aim_assist() {
    AutoAiming* aim = AutoAiming::ins.get();
    if (!aim) return;
    aim->locked = false;
    aim->isworking = false;
    aim->target = {};
    // The aim assist's own timed call (gone with it); a short name and a bare pointer keep
    // the call in place, with nothing allocated for a death.
    aim->invoke("bot_death_aim", kAimResumeDelay, [aim] { aim->isworking = true; });
}

void notify_name(GameObject& bot) {
    if (auto* tag = bot.get_component_in_children<PlayerName>(true)) tag->SendNotification();
}

bool is_enemy(GameObject& bot) {
    auto* brain = bot.get_component<botlayer::BotBrain>();
    return !brain || brain->team != 0;
}

// A friend's death leaves the streak alone whatever count_streak says. The streak is raised before
// CheckKillStreak() so that the check sees the new value.
void tdm_report(GameManager& gm, GameObject& bot, bool count_streak) {
    if (is_enemy(bot)) {
        if (SpawnManager::instance) SpawnManager::instance->RemoveUnitEnemy();
        gm.AddEnemiesKilled();
        if (count_streak) {
            gm.killStreak += 1;
            gm.CheckKillStreak();
        }
    } else {
        if (SpawnManager::instance) SpawnManager::instance->RemoveUnitFriend();
        gm.AddPlayerKilled();
    }
}

void name_tagged_death(GameObject& bot, const DeathInfo& info) {
    release_aim_assist();
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->deathsoundfun();
    gm->voiceoversfun();
    Scene& scene = bot.scene();
    if (!gm->isTdm) {
        gm->UpdateObjective();
        gm->SpawnEnemy(7);
        screen_effect(scene, *gm, info.position);
        // The count is read after the objective and spawn calls, so a change they make to it is
        // included. A count of 3 gives a drop, 6 gives a drop and the image, and 0 would pass both
        // tests as well.
        if (gm->levelBasedKills % 3 == 0) {
            bool minigun = LevelSelection::currentMode == GameMode::MinigunFuryMode;
            drop_pickup(scene, minigun ? gm->pickupsPrefabs : gm->ammos_pack, info.position);
        }
        if (gm->levelBasedKills % 6 == 0 && gm->KillShotImage) gm->KillShotImage->set_active(true);
        return;
    }
    bool enemy = is_enemy(bot);
    if (!enemy) gm->voiceoversfun();
    tdm_report(*gm, bot, true);
    if (enemy) {
        drop_pickup(scene, gm->ammos_pack, info.position);
        screen_effect(scene, *gm, info.position);
    }
    notify_name(bot);
}

void gunner_death(GameObject& bot, const DeathInfo& info) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (!gm->isTdm) {
        gm->UpdateObjective();
        gm->SpawnEnemy(7);
        return;
    }
    // The streak grows here only when the player made the kill, while name_tagged_death() counts
    // an enemy's death whoever caused it.
    tdm_report(*gm, bot, info.from_player);
}

}  // namespace

// The director's lists must be filled before this call. Copies are asked for per entry, so a list
// of 3 prefabs requests 12.
void reserve_death_drops(Scene& scene, const GameManager& director) {
    auto& pool = scene.system<shooter::EffectPool>();
    for (const auto* list : {&director.ammos_pack, &director.pickupsPrefabs})
        for (const Prefab& p : *list)
            pool.reserve(p, kDropCopies);
    pool.reserve(director.vfxScreen, kDropCopies);
}

// Call this once per bot: the first two callbacks are replaced by a second call, but the death
// hook is added, so each death would then be reported twice.
void wire_bot(GameObject& bot, BotKind kind) {
    auto* health = bot.get_component<CharacterDamage>();
    if (!health) health = &bot.add_component<CharacterDamage>();
    health->on_headshot_kill = [] {
        if (GameManager::instance) GameManager::instance->AddHeadShots();
    };
    health->blast_active = [] {
        return GameManager::instance && GameManager::instance->grenadechal_gya;
    };
    health->add_death_hook([kind](CharacterDamage& dying, const DeathInfo& info) {
        if (kind == BotKind::NameTagged)
            name_tagged_death(dying.game_object(), info);
        else
            gunner_death(dying.game_object(), info);
    });
}

}  // namespace sp
