// The reload with its routines, and the grenade throw and melee strike routines.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"
#include "weapons/genericShooter.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

constexpr float kBackFromThrowSeconds = 1.0f;

// Length of the default clip of the object's clip player; 0 without one.
float default_clip_length(const GameObject& object) {
    const auto* animation = object.get_component<Animation>();
    return animation ? animation->clip_length(animation->clip) : 0.0f;
}

// Puts a hand object away. Its clip player, switched on mid-frame, starts advancing a frame
// late, so the clip is stopped here or the next throw or strike would find it still playing.
void put_away(const Ref<GameObject>& hand) {
    if (!hand) return;
    if (auto* animation = hand->get_component<Animation>()) animation->stop();
    hand->set_active(false);
}

}  // namespace

void genericShooter::reload() {
    if (clip_playing() || !canreload || isreloading) return;
    if (!selected) zoom_out_bookkeeping(1.0f);
    if (playercontrol) playercontrol->aimingandcrouching = false;
    const float length = weaponanim ? weaponanim->clip_length(reloadAnim) : 0.0f;
    start_routine(setreload(length));
    start_routine(deactivateShell(length * 0.5f));
    play_handling(reloadSound);
    if (weaponanim) weaponanim->play(reloadAnim);
}

// Rounds left in the clip are not returned to the reserve.
Routine genericShooter::setreload(float waitTime) {
    if (playercontrol) playercontrol->canclimb = false;
    if (inventory) inventory->canswitch = false;
    oldammo = currentammo;
    isreloading = true;
    report_ammo();
    canaim = false;
    co_await seconds(waitTime * 0.5f);
    const int loaded = std::min(clipSize, ammo);
    currentammo = loaded;
    ammo -= loaded;
    report_reserve();
    co_await seconds(waitTime * 0.5f);
    isreloading = false;
    canaim = true;
    if (inventory) inventory->canswitch = true;
    if (playercontrol) playercontrol->canclimb = true;
}

Routine genericShooter::deactivateShell(float waitTime) {
    set_shown(clipShell, false);
    co_await seconds(waitTime);
    set_shown(clipShell, true);
}

Routine genericShooter::setThrowGrenade() {
    canfire = false;
    retract = true;
    float wait = 0.0f;
    if (grenadethrower) {
        grenadethrower->set_active(true);
        grenadethrower->send_message("throwstuff");
        wait = default_clip_length(*grenadethrower);
    }
    co_await seconds(wait);
    retract = false;
    canaim = canfire = true;
    put_away(grenadethrower);
    if (tween_back_after_throw) tween_to(normalposition, kBackFromThrowSeconds);
}

Routine genericShooter::setMelee() {
    if (!meleeweapon || meleeweapon->active_self()) co_return;
    retract = true;
    canfire = false;
    meleeweapon->set_active(true);
    meleeweapon->send_message("melee");
    const float wait = default_clip_length(*meleeweapon);
    co_await seconds(wait);
    retract = false;
    canaim = canfire = true;
    put_away(meleeweapon);
}

}  // namespace sp
