/*
 * Turns one decision to shoot into a timed burst of rays. The brain's fire hook calls Fire(),
 * which shoots and clears doneShooting; update() then calls Fire() each frame until the burst's
 * shots are out or the target is no longer valid. The pair shooting and shootStartTime paces the
 * shots, and late_update() times the flash from the same start time. FireOneShot() casts the ray
 * and damages what it meets, and the shot that empties the clip starts the Reload() routine.
 */
#include "bots/NPCAttack.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "kit/botlayer/breakable_object.h"
#include "kit/botlayer/character_damage.h"
#include "kit/botlayer/damage_receivers.h"
#include "kit/botlayer/explosive_object.h"
#include "kit/botlayer/falling_fruit.h"
#include "kit/botlayer/hit_zone.h"
#include "kit/botlayer/mine_object.h"
#include "player/playercontroller.h"

namespace sp {

namespace {

constexpr float kNoSpreadDistance = 2.5f;
constexpr float kFlashWindow = 0.33f;  // of fireRate
constexpr float kShotVolume = 0.8f;
constexpr float kReloadVolume = 0.2f;
constexpr int kWorldLayer = 0;

}  // namespace

void NPCAttack::start() {
    AIComponent = get_component<botlayer::BotBrain>();
    if (!playerObj && AIComponent) playerObj = AIComponent->player;
    if (playerObj) FPSWalker = playerObj->get_component<playercontroller>();
    aSource = get_component<AudioSource>();
    bulletsLeft = bulletsPerClip;
    shootStartTime = -2.0f * fireRate;  // the first shot is not delayed
    startAmmo_ = ammo;
    if (AIComponent) {
        // A bare pointer keeps the hook small enough to allocate nothing; on_destroy clears
        // the hook, so it never reaches a destroyed gun.
        AIComponent->fire = [this] { Fire(); };
    }
}

void NPCAttack::ResetGun() {
    stop_all_routines();  // a reload in progress
    ammo = startAmmo_;
    bulletsLeft = bulletsPerClip;
    shootStartTime = -2.0f * fireRate;
    // Reload() clears reloading only after its wait, so a reload stopped halfway would leave the
    // flag set and Fire() would go on refusing. That is why it is cleared here by hand.
    shooting = reloading = mFlashState = randBurstState = hitObject = false;
    doneShooting = true;
    shotsFired = randShotsAmt = 0;
    damageAmt = 0;
    targetPos = rayOrigin = targetDir = glm::vec3(0.0f);
    if (muzzleFlash) muzzleFlash->set_enabled(false);
}

void NPCAttack::on_destroy() {
    if (AIComponent) AIComponent->fire = nullptr;
}

void NPCAttack::update() {
    const float now = time().time();
    // A shot at 1.000 s with a fireRate of 0.097 frees the gun in the first frame after 1.097 s,
    // and the Fire() below can shoot in that same frame. The real gap between shots is therefore
    // rounded up to whole frames.
    if (now > shootStartTime + fireRate) shooting = false;
    botlayer::BotBrain* brain = AIComponent.get();
    // A reload does not end a burst: Fire() returns early on the empty clip while shotsFired and
    // doneShooting keep their values, so the remaining shots follow once the clip is full,
    // provided the target is still valid.
    if (!doneShooting && shotsFired < burstShots + randShotsAmt && brain && target_valid(*brain)) {
        Fire();
        // Drawn once per burst, since a new draw each frame would keep moving its end. With
        // burstShots 3 and a draw of 2, the burst ends after 5 shots.
        if (!randBurstState) {
            randShotsAmt = rng().range(0, randomShots);
            randBurstState = true;
        }
        return;
    }
    shotsFired = 0;
    doneShooting = true;
    randBurstState = false;
}

// The player counts through its position object or its leaning object, and through the player
// object itself only when the brain has no position object. Another target must be a bot whose
// brain is enabled, so a burst stops when that brain is switched off.
bool NPCAttack::target_valid(const botlayer::BotBrain& brain) const {
    const GameObject* target = brain.target.get();
    if (!target) return false;
    if (target == brain.player_position.get() || target == playerLean.get()) return true;
    if (!brain.player_position && target == brain.player.get()) return true;
    const botlayer::BotBrain* other = brain.targeted_bot();
    return other && other->enabled();
}

void NPCAttack::Fire() {
    if (bulletsLeft == 0) return;
    if (reloading) {
        shooting = false;
        return;
    }
    const float now = time().time();
    if (!shooting) {
        FireOneShot();
        shootStartTime = now;
        shooting = true;
        doneShooting = false;
    } else if (shootStartTime + fireRate < now) {
        shooting = false;  // the next call fires
    }
}

bool NPCAttack::player_low() const {
    return FPSWalker && (FPSWalker->crouching || FPSWalker->aimingandcrouching);
}

glm::vec3 NPCAttack::aim_point(const botlayer::BotBrain& brain) const {
    const glm::vec3 seen = brain.last_seen_position;
    if (glm::distance(transform().position(), seen) <= kNoSpreadDistance) return seen;
    // One draw per axis, in x, y, z order.
    const float x = rng().range(-inaccuracy, inaccuracy);
    const float y = rng().range(-inaccuracy, inaccuracy);
    const float z = rng().range(-inaccuracy, inaccuracy);
    glm::vec3 aim = seen + glm::vec3(x, y, z);
    // The seen point is raised to eye height only for a player who stands. For a bot or a
    // crouching player the aim stays around the seen point, and so does a close shot, which has
    // already returned without using a random number.
    if (brain.targeted_bot() || player_low()) return aim;
    const GameObject* player = brain.player ? brain.player.get() : playerObj.get();
    const glm::vec3 up = player ? player->transform().up() : glm::vec3(0, 1, 0);
    return aim + up * brain.target_eye_height;
}

void NPCAttack::FireOneShot() {
    botlayer::BotBrain* brain = AIComponent.get();
    if (!brain) {
        if (!warned_no_brain_) log("NPCAttack: no bot brain on '", game_object().name(), "'");
        warned_no_brain_ = true;
        return;
    }
    targetPos = aim_point(*brain);
    rayOrigin = transform().position() + glm::vec3(0.0f, brain->eye_height, 0.0f);
    const glm::vec3 to_aim = targetPos - rayOrigin;
    const float length = glm::length(to_aim);
    // An aim point exactly at the ray's origin has no direction, and dividing by its zero length
    // would give NaN, so the bot's forward direction is used.
    targetDir = length > 0.0f ? to_aim / length : transform().forward();
    hitObject = false;
    Physics::raycast_all(rayOrigin, targetDir, hits_, length, brain->sight_mask);
    // Ends at the first hit that is not part of this bot, so one shot damages one object at most
    // and the order of the list decides which.
    for (const RaycastHit& hit : hits_) {
        if (!hit.collider) continue;
        GameObject& object = hit.collider->game_object();
        if (object.transform().is_child_of(transform())) continue;  // part of this bot
        hitObject = true;
        // With force 20 and a fixed step of 0.02 s, this pushes with 20 / (0.02 * 100) = 10.
        if (hit.rigidbody)
            hit.rigidbody->add_force_at_position(
                targetDir * force / (time().fixed_delta_time() * 100.0f), hit.point);
        damageAmt = rng().range(damage, 2.0f * damage);
        deliver_damage(object);
        break;
    }
    play_shot_sound();
    --bulletsLeft;
    ++shotsFired;
    mFlashState = true;
    set_enabled(true);
    // Fire() refuses an empty clip, so the count reaches zero once per clip and a single Reload()
    // is started.
    if (bulletsLeft == 0) start_routine(Reload());
}

// An object on the bots' layer passes the shot to its body and its zone if it carries both, and
// the two player receivers are independent in the same way. On the world layer a breakable object
// takes precedence over an explosive one, and that over a mine. Hits on other layers deal no
// damage.
void NPCAttack::deliver_damage(GameObject& hit) {
    const int layer = hit.layer();
    if (layer == kNpcsLayer) {
        const botlayer::Hit shot{.amount = damageAmt, .source = Ref<GameObject>(&game_object())};
        if (auto* body = hit.get_component<botlayer::CharacterDamage>()) body->apply_damage(shot);
        if (auto* zone = hit.get_component<botlayer::HitZone>()) zone->apply_damage(shot);
    } else if (layer == kPlayerLayer || layer == kPlayerBodyLayer) {
        if (auto* player = hit.get_component<botlayer::PlayerDamageReceiver>())
            player->receive_damage(damageAmt, &game_object(), isMeleeAttack);
        if (auto* lean = hit.get_component<botlayer::LeanDamageReceiver>())
            lean->receive_damage(damageAmt);
    } else if (layer == kWorldLayer) {
        if (auto* fruit = hit.get_component<botlayer::FallingFruit>())
            fruit->apply_damage(damageAmt);
        if (auto* breakable = hit.get_component<botlayer::BreakableObject>())
            breakable->apply_damage(damageAmt);
        else if (auto* explosive = hit.get_component<botlayer::ExplosiveObject>())
            explosive->apply_damage(damageAmt);
        else if (auto* mine = hit.get_component<botlayer::MineObject>())
            mine->set_off();
    }
}

// Reload() leaves the source's volume at 0.2, so later shots are scaled by 0.8 / 0.2 = 4. At
// volume zero the shot is skipped, which also avoids a division by zero.
void NPCAttack::play_shot_sound() {
    if (!aSource) return;
    aSource->clip = firesnd;
    aSource->set_pitch(rng().range(fireFxRandPitch, 1.0f));
    // Heard at 0.8 whatever the source's volume.
    if (firesnd && aSource->volume() > 0.0f)
        aSource->play_one_shot(*firesnd, kShotVolume / aSource->volume());
}

Routine NPCAttack::Reload() {
    if (ammo <= 0) co_return;  // an empty clip for good
    botlayer::BotBrain* brain = AIComponent.get();
    if (brain && brain->animator) brain->animator->set_trigger("Reload");
    if (aSource) {
        aSource->set_volume(kReloadVolume);
        aSource->set_pitch(1.0f);
        if (reloadsnd) aSource->play_one_shot(*reloadsnd, 1.0f / aSource->volume());
    }
    reloading = true;
    co_await seconds(reloadTime);
    reloading = false;
    // With an empty clip of 5, a reserve of 10000 becomes 9995 and the clip is full; a reserve of
    // 3 leaves 3 in the clip and nothing for another reload.
    if (ammo < bulletsPerClip) {
        bulletsLeft += ammo;
        ammo = 0;
    } else {
        ammo = ammo + bulletsLeft - bulletsPerClip;
        bulletsLeft = bulletsPerClip;
    }
}

void NPCAttack::late_update() {
    if (!muzzleFlash) return;
    // At the default fireRate the flash lasts about 0.33 * 0.097 = 0.032 s. mFlashState is the
    // shot's request, cleared once the flash is on, and only then may the other branch switch it
    // off.
    if (time().time() - shootStartTime < kFlashWindow * fireRate) {
        if (mFlashState) {
            muzzleFlash->set_enabled(true);
            mFlashState = false;
        }
    } else if (!mFlashState) {
        muzzleFlash->set_enabled(false);
    }
}

}  // namespace sp
