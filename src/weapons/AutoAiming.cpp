#include "weapons/AutoAiming.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/util/mathf.h"
#include "kit/fpkit/view_look.h"

namespace sp {

namespace {

constexpr float kLockReach = 100.0f;  // the look points start this far ahead
constexpr float kRampStep = 0.05f;
constexpr float kRampSeconds = 0.1f;

}  // namespace

void AutoAiming::awake() {
    if (!ins) ins = this;
}

void AutoAiming::on_destroy() {
    if (ins.get() == this) ins.reset();
}

void AutoAiming::drop_lock() {
    locked = false;
    target.reset();
}

void AutoAiming::fixed_update() {
    const bool looking = input().get_axis("Mouse Y") != 0.0f || input().get_axis("Mouse X") != 0.0f;
    if (looking) drop_lock();
    // The holder turns only for show while locked: free, it lines up with the view.
    if (!locked && weapons) weapons->transform().set_local_rotation(glm::quat(1, 0, 0, 0));
    if (looking) return;
    if (!locked) {
        x = 0;
        if (weapons) tmp = quat_to_euler(weapons->transform().rotation());
        tmp1 = quat_to_euler(transform().rotation());
        checkTarget();
        if (!locked) return;
    }
    if (!target || x == 0.0f) return;
    follow_target();
}

void AutoAiming::follow_target() {
    const float w = clamp01(x);
    const glm::vec3 aim = target->transform().position();
    if (weapons) {
        Transform& holder = weapons->transform();
        tmp = {lerp(tmp.x, aim.x, w), holder.position().y, lerp(tmp.z, aim.z, w)};
        holder.look_at(tmp);
    }
    tmp1 = lerp(tmp1, aim, w);
    // Through the view's look state, so the next look input starts from where the view is.
    if (auto* look = get_component<fpkit::ViewLook>())
        look->look_at(tmp1);
    else
        transform().look_at(tmp1);
}

// The hit volume the probe met: the struck collider when it is one, else the volume of the
// struck body nearest the probe's line (a bot's movement capsule encloses its hit volumes).
GameObject* AutoAiming::hit_volume(GameObject& struck, glm::vec3 from, glm::vec3 forward) const {
    if (struck.compare_tag("HitBox")) return &struck;
    GameObject* best = nullptr;
    float best_miss = kInfinity;
    for (Collider* volume : struck.get_components_in_children<Collider>()) {
        GameObject& object = volume->game_object();
        if (!object.compare_tag("HitBox") || !volume->enabled()) continue;
        const glm::vec3 to = object.transform().position() - from;
        const float miss = glm::length(to - forward * glm::dot(to, forward));
        if (miss < best_miss) {
            best_miss = miss;
            best = &object;
        }
    }
    return best;
}

bool AutoAiming::in_sight(glm::vec3 from, const GameObject& volume) const {
    return !Physics::linecast(from, volume.transform().position(), sight_mask,
                              QueryTriggers::Ignore);
}

void AutoAiming::checkTarget() {
    if (!isworking) return;
    const Transform& camera = transform();
    const glm::vec3 from = camera.position();
    const glm::vec3 forward = camera.forward();
    auto cast = Physics::sphere_cast(from, sphereRadius, forward, maxDistance, layerMask);
    if (!cast || !cast->collider) return;
    GameObject* struck = hit_volume(cast->collider->game_object(), from, forward);
    if (!struck) return;
    if (glm::distance(struck->transform().position(), from) <= mindistance) return;
    if (!in_sight(from, *struck)) return;
    locked = true;
    target = struck;
    if (weapons) tmp = weapons->transform().position() + forward * kLockReach;
    tmp1 = from + forward * kLockReach;
    start_routine(settarsnap());
}

Routine AutoAiming::settarsnap() {
    co_await next_frame();
    while (x < 1.0f) {
        x += kRampStep;
        co_await seconds(kRampSeconds);
    }
}

}  // namespace sp
