/*
 * Each update casts a ray through the view's centre and turns a bot hit volume under it into
 * firing flags, a crosshair tint and an animator trigger. temp remembers that a bot was detected,
 * so "detect" is sent on the change and not on every update. When the bot is lost, fire drops at
 * once, while autofireshoot and the tint are reset by a routine after kReleaseSeconds.
 */
#include "weapons/AutoFire.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/scene_refs.h"
#include "store/keys.h"
#include "weapons/weaponselector.h"

namespace sp {

namespace {

constexpr float kReleaseSeconds = 0.1f;

}  // namespace

void AutoFire::awake() {
    instance = this;
}

void AutoFire::on_destroy() {
    // A later awake() replaces instance, so an older object being destroyed must not clear the
    // newer one.
    if (instance.get() == this) instance.reset();
}

void AutoFire::update() {
    if (bot_under_centre()) {
        if (!temp) {
            set_aim_trigger("detect");
            temp = true;
        }
        // Only fire depends on the saved setting; autofireshoot and the tint follow detection
        // alone.
        if (prefs().get_int(keys::AutoShoot) == 1) fire = true;
        autofireshoot = true;
        tint(kDetectTint);
        return;
    }
    // The routine clears temp, which stops further updates without a bot from starting it again.
    if (temp) start_routine(CrosshairDisable());
    fire = false;
}

bool AutoFire::bot_under_centre() {
    if (!cam) {
        if (!warned_no_camera_) log("AutoFire on '", name(), "': no camera configured");
        warned_no_camera_ = true;
        hit = {};
        return false;
    }
    const Ray ray = cam->viewport_point_to_ray({0.5f, 0.5f, 0.0f});
    auto cast = Physics::raycast(ray);
    // Cleared first so that a miss leaves no stale result behind.
    hit = {};
    if (!cast || !cast->collider) return false;
    GameObject& struck = cast->collider->game_object();
    hit = {true, cast->point, cast->distance, Ref<GameObject>(struck)};
    // hit is already filled for whatever was struck, such as a wall, even when this returns false.
    return struck.compare_tag("HitBox") && struck.layer() == kNpcsLayer;
}

Routine AutoFire::CrosshairDisable() {
    temp = false;
    set_aim_trigger("detectOff");
    co_await seconds(kReleaseSeconds);
    set_shown(redcrosshair, false);
    autofireshoot = false;
    tint(glm::vec4(1.0f));
}

void AutoFire::Autofirecheck() {
    auto_Fire = !auto_Fire;
    set_shown(OnBtn, auto_Fire);
    set_shown(OffBtn, !auto_Fire);
}

void AutoFire::set_aim_trigger(std::string_view trigger) const {
    if (!weapon_selector || !weapon_selector->AIM) return;
    if (auto* animator = weapon_selector->AIM->get_component<Animator>())
        animator->set_trigger(trigger);
}

void AutoFire::tint(glm::vec4 color) const {
    for (const Ref<Image>& image : crosshair)
        if (image) image->color = color;
}

}  // namespace sp
