// The sniper's activation and its button swap, the ready sequence and the reload.
#include "weapons/sniper.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"
#include "store/keys.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

constexpr float kReloadBackSeconds = 1.0f;

// A widget's place: its anchored position on the canvas, else its world position.
glm::vec3 place_of(const GameObject& widget) {
    if (const auto* rect = widget.get_component<RectTransform>())
        return {rect->anchored_position, 0.0f};
    return widget.transform().position();
}

// Puts `widget` where `target` is. Widgets copy the target's layout, which lands on the same
// spot when both share a parent.
void move_to(GameObject& widget, const GameObject& target) {
    auto* rect = widget.get_component<RectTransform>();
    const auto* to = target.get_component<RectTransform>();
    if (rect && to) {
        rect->anchor_min = to->anchor_min;
        rect->anchor_max = to->anchor_max;
        rect->pivot = to->pivot;
        rect->anchored_position = to->anchored_position;
        return;
    }
    widget.transform().set_position(target.transform().position());
}

}  // namespace

sniper::sniper() {
    speed = 0;   // poses that move by `step` stand still unless the scene sets a speed
    recoil = 5;  // the camera kick is live for this gun
    rearm_on_dry_click = true;
    detection_cues = false;
    fov_blend = 10.0f;
}

void sniper::set_autoshoot(int value) {
    prefs().set_int(keys::AutoShoot, value);
}

float sniper::length_of(const std::string& clip) const {
    return weaponanim ? weaponanim->clip_length(clip) : 0.0f;
}

// As the core's, but the crosshair is left to the frame step.
void sniper::onstart() {
    stop_sources({&myAudioSource, &fireAudioSource});
    ready_sequence(true, false);
}

void sniper::on_enable() {
    genericShooter::on_enable();
    in_shot_ = false;  // deactivation stopped the shot routine midway
    cycling_due_ = false;
    swap_buttons(true);
    if (GameManager* director = GameManager::instance.get()) director->issniper = true;
    set_autoshoot(0);
}

void sniper::on_disable() {
    const bool zoomed = !selected;
    genericShooter::on_disable();
    if (destroying()) return;
    if (zoomed) log_debug(kBackLine);
    swap_buttons(false);
    if (GameManager* director = GameManager::instance.get()) director->issniper = false;
    // Timed calls outlive deactivation: a pending arm must not switch auto fire on for the
    // gun that comes next.
    pressed = false;
    cancel_invoke("zoomfireyahansayhoga");
}

// Held: the zoom-fire button takes the zoom button's place. Put away: the old buttons come
// back; the zoom-fire button stays where it was moved.
void sniper::swap_buttons(bool held) {
    set_shown(zoombtn, !held);
    set_shown(previous_zoombtn, !held);
    set_shown(autoshootbtn, !held);
    set_shown(zoomfirebtn, held);
    if (!held || !zoomfirebtn) return;
    btnpos = place_of(*zoomfirebtn);
    if (zoombtn) move_to(*zoomfirebtn, *zoombtn);
}

void sniper::reload() {
    // The frame between the fire clip and the hand cycling is part of the shot: a reload
    // started there would lose its clip and sound to the hand cycling.
    if (!clip_playing() && !cycling_due_ && canreload && !isreloading) {
        if (!selected) {
            zoom_out_bookkeeping(kReloadBackSeconds);
            log_debug(kBackLine);
        }
        const float length = length_of(reloadAnim);
        start_routine(setreload(length));
        start_routine(deactivateShell(length * 0.5f));
        play_handling(reloadSound);
        if (weaponanim) weaponanim->play(reloadAnim);
        if (playercontrol) playercontrol->aimingandcrouching = false;
    }
    set_autoshoot(0);
}

// Clip fill as the core's, then the hand cycles the bolt before the gun is ready again.
Routine sniper::setreload(float waitTime) {
    if (inventory) inventory->canswitch = false;
    isreloading = true;
    play_handling(reloadSound);
    if (weaponanim) weaponanim->play(reloadAnim);
    if (playercontrol) playercontrol->canclimb = false;
    oldammo = currentammo;
    report_ammo();
    canaim = false;
    co_await seconds(waitTime * 0.5f);
    const int loaded = std::min(clipSize, ammo);
    currentammo = loaded;
    ammo -= loaded;
    report_reserve();
    co_await seconds(waitTime * 0.5f);
    play_handling(readySound);
    if (weaponanim) weaponanim->play(ejectshellAnim);
    co_await seconds(length_of(ejectshellAnim));
    if (playercontrol) playercontrol->canclimb = true;
    isreloading = false;
    canaim = true;
    if (inventory) inventory->canswitch = true;
}

// Callers start it unconditionally; without shell ejection it ends at once.
Routine sniper::ejectshell(float waitTime) {
    if (!useshellejection) co_return;
    co_await genericShooter::ejectshell(waitTime);
}

}  // namespace sp
