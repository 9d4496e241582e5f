/*
 * Runs the enemy lock once per frame: the cooldown ticks down first, then the arrow is turned,
 * then the ray decides the lock. Enemy_In_Target, InTarget and TimetoAgainLock together hold the
 * lock state between frames, and a new lock needs the timer at exactly zero.
 */
#include "weapons/RayForAiming.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "match/GameManager.h"
#include "store/keys.h"

namespace sp {

void RayForAiming::update() {
    prefs().set_int(keys::AutoAimAssist, 1);
    if (prefs().get_int(keys::AutoAimAssist) != 1) return;
    if (TimetoAgainLock > 0.0f) {
        TimetoAgainLock -= time().delta_time();
        // The clamp matters because lock_step compares with exactly 0; a leftover of -0.01 would
        // block every later lock.
        if (TimetoAgainLock < 0.0f) TimetoAgainLock = 0.0f;
    }
    if (GameManager* director = GameManager::instance.get();
        director && hitPoint && director->AimingDirection)
        director->AimingDirection->transform().look_at(hitPoint->transform().position());
    lock_step();
}

void RayForAiming::lock_step() {
    if (!RightSidePoint) return;
    const Transform& from = RightSidePoint->transform();
    auto cast = Physics::raycast(from.position(), from.forward(), kLockRange, layr);
    if (!cast || !cast->collider) {
        if (Enemy_In_Target && TimetoAgainLock == 0.0f) {
            InTarget = false;
            Enemy_In_Target.reset();
        }
        return;
    }
    GameObject& struck = cast->collider->game_object();
    if (struck.compare_tag("Enemy") && TimetoAgainLock == 0.0f) {
        InTarget = true;
        Enemy_In_Target = struck;
        set_fire_sharing(false);
    } else {
        set_fire_sharing(true);
        InTarget = false;
    }
    if (!Enemy_In_Target) InTarget = false;
    // Reached with InTarget false when the ray has moved from the held enemy onto something else:
    // the target is dropped and the cooldown starts.
    if (Enemy_In_Target && !InTarget && TimetoAgainLock == 0.0f) {
        TimetoAgainLock = kLockCooldown;
        Enemy_In_Target.reset();
    }
}

void RayForAiming::set_fire_sharing(bool share) const {
    for (const std::string& control : fire_controls)
        input().set_touch_share(control, share);
}

}  // namespace sp
