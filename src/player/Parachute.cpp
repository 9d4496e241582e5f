/*
 * Times a drop with two delayed calls and lets whichever release trigger comes first win. start()
 * remembers the first child, and begin_drop() queues both calls and then tunes the gun. Timer and
 * ground contact both end in DisableParachute(), where isDisabled turns the later one away. For a
 * pooled rig the order is release, Reattach(), hiding, then Rearm(), which resets the flag and
 * runs begin_drop() again.
 */
#include "player/Parachute.h"

#include "bots/NPCAttack.h"
#include "engine/core/engine.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "store/keys.h"

namespace sp {

namespace {

constexpr float kReleaseDelay = 2.5f;
constexpr float kDestroyDelay = 3.0f;

struct Difficulty {
    int min_wins, max_wins;
    float damage, inaccuracy;
};

// Team deathmatch wins to the paratrooper's gun; outside every band the configured values stay.
constexpr Difficulty kBands[] = {{3, 5, 5.0f, 0.15f}, {6, 10, 9.0f, 0.1f}};

}  // namespace

void Parachute::start() {
    if (!transform().children().empty())
        rider_ = Ref<GameObject>(transform().children().front()->game_object());
    begin_drop();
}

void Parachute::begin_drop() {
    invoke("DestroyParent", kDestroyDelay, [this] { DestroyParent(); });
    invoke("DisableParachute", kReleaseDelay, [this] { DisableParachute(); });
    apply_difficulty();
}

void Parachute::apply_difficulty() {
    const int wins = prefs().get_int(keys::TdmWins);
    for (const Difficulty& band : kBands) {
        // Both ends count: 3 to 5 wins give damage 5 and inaccuracy 0.15, 6 to 10 give 9 and 0.1,
        // while 2 or 11 match no band and change nothing.
        if (wins < band.min_wins || wins > band.max_wins) continue;
        NPCAttack* gun = game_object().get_component_in_children<NPCAttack>(true);
        if (!gun) {
            log("Parachute: no NPCAttack under '", game_object().name(),
                "'; difficulty not applied");
            return;
        }
        gun->damage = band.damage;
        gun->inaccuracy = band.inaccuracy;
        return;
    }
}

void Parachute::on_collision_enter(const Collision& collision) {
    if (collision.game_object && collision.game_object->compare_tag("Ground")) DisableParachute();
}

void Parachute::DisableParachute() {
    if (isDisabled) return;
    isDisabled = true;
    // The collider first: a body switched off with its collider still on leaves it static.
    if (collider) {
        collider->set_enabled(false);
        if (!pooled) destroy(*collider);
    }
    if (auto* body = get_component<Rigidbody>()) {
        body->set_enabled(false);  // stops at once; removed at the end of the frame
        if (!pooled) destroy(*body);
    }
    // Must come before DestroyParent(), which would otherwise take the bot down with the rig.
    if (!transform().children().empty()) transform().children().front()->set_parent(nullptr);
    if (pelvis) pelvis->set_active(true);
    if (navAgent) navAgent->set_enabled(true);
    for (const Ref<Component>& script : scripts)
        if (script) script->set_enabled(true);
    if (anim) anim->play("CloseParachute");
}

void Parachute::DestroyParent() {
    if (pooled) {
        game_object().set_active(false);
        return;
    }
    if (parachute) destroy(*parachute);
    destroy(game_object());
}

void Parachute::Reattach() {
    // A rig built without a child, or a bot still attached, needs nothing done.
    if (!rider_ || rider_->transform().parent() == &transform()) return;
    rider_->transform().set_parent(&transform(), false);
    rider_->transform().set_sibling_index(0);  // the first child is the one released
    rider_->transform().set_local_position(glm::vec3(0.0f));
    rider_->transform().set_local_rotation(glm::quat(1, 0, 0, 0));
}

void Parachute::Rearm() {
    Reattach();
    isDisabled = false;
    if (auto* body = get_component<Rigidbody>()) {
        body->set_velocity(glm::vec3(0.0f));
        body->set_angular_velocity(glm::vec3(0.0f));
    }
    if (anim) anim->rewind();
    // Calls left over from the last drop must go before new ones are queued: after a ground
    // contact at 1 s the 2.5 s release is still pending and could cut the next drop short.
    cancel_invoke();
    begin_drop();
}

}  // namespace sp
