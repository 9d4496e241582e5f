// The round-by-round reloads and the spent shells thrown out at the start of a reload.
#include <algorithm>

#include "engine/core/engine.h"
#include "kit/shooter/effect_pool.h"
#include "match/GameManager.h"
#include "weapons/Thumper.h"
#include "weapons/weaponselector.h"

namespace sp {

void Thumper::reload() {
    if (clip_playing() || !canreload || isreloading) return;
    if (!selected) zoom_out_bookkeeping(1.0f);
    start_routine(ejectshell(shellejectdelay));
    const bool empty = currentammo <= 0;
    const std::string& clip = empty ? reloadAnim : reload2Anim;
    const float length = weaponanim ? weaponanim->clip_length(clip) : 0.0f;
    start_routine(empty ? setreload(length) : setreload2(length));
    play_handling(empty ? reloadSound : reload2Sound);
    if (weaponanim) weaponanim->play(clip);
    if (playercontrol) playercontrol->aimingandcrouching = false;
}

void Thumper::block_for_reload() {
    if (playercontrol) playercontrol->canclimb = false;
    if (inventory) inventory->canswitch = false;
    canaim = false;
    isreloading = true;
}

void Thumper::end_reload() {
    isreloading = false;
    canaim = true;
    if (inventory) inventory->canswitch = true;
    if (playercontrol) playercontrol->canclimb = true;
}

// Half a clip per step (one round of two), never more than the reserve and never negative.
void Thumper::load_step() {
    const int loaded = std::max(0, std::min(clipSize / 2, ammo));
    currentammo += loaded;
    ammo -= loaded;
    report_reserve();
}

// Both barrels empty: two load steps.
Routine Thumper::setreload(float waitTime) {
    block_for_reload();
    report_ammo();
    co_await seconds(waitTime * 0.5f);
    load_step();
    co_await seconds(waitTime * 0.2f);
    load_step();
    co_await seconds(waitTime * 0.3f);
    end_reload();
}

// One round left: a single load step.
Routine Thumper::setreload2(float waitTime) {
    block_for_reload();
    co_await seconds(waitTime * 0.5f);
    load_step();
    co_await seconds(waitTime * 0.5f);
    end_reload();
}

// One shell per spent round, counted when they come out; they lie where they fall.
Routine Thumper::ejectshell(float waitTime) {
    if (!useshellejection) co_return;
    co_await seconds(waitTime);
    if (!shell || !shellPos) co_return;
    const int spent = clipSize - currentammo;
    for (int i = 0; i < spent; ++i) {
        const Transform& at = shellPos->transform();
        scene().system<shooter::EffectPool>().take(shell, at.position(), at.rotation());
    }
}

}  // namespace sp
