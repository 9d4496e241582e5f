/*
 * Carries out one explosion in a single pass when its object starts; nothing here runs per frame.
 * start() finds the audio source before play_sound() needs it, and blast() comes last. Separately,
 * enabling and disabling the object switch a flag on the shared GameManager, if there is one.
 */
#include "weapons/explosionForce.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/util/log.h"
#include "engine/util/mathf.h"
#include "kit/shooter/sound_pick.h"
#include "match/GameManager.h"

namespace sp {

void set_grenade_blast_flag(bool on) {
    if (GameManager* director = GameManager::instance.get()) director->grenadechal_gya = on;
}

void explosionForce::on_enable() {
    set_grenade_blast_flag(true);
}

void explosionForce::on_disable() {
    set_grenade_blast_flag(false);
}

void explosionForce::start() {
    transform().set_rotation(euler_to_quat(myrotation));
    myaudio = get_component<AudioSource>();
    // A NaN or infinite waitTime counts as 0, so it cannot keep the object alive.
    destroy(game_object(), std::isfinite(waitTime) ? waitTime : 0.0f);
    play_sound();
    blast();
}

void explosionForce::play_sound() {
    // Only logs; the pick below still runs with a short list.
    if (explodeSounds.size() < 2)
        log("explosionForce '", name(), "': needs at least two explode sounds, has ",
            explodeSounds.size());
    shooter::play_without_repeat(myaudio.get(), explodeSounds, rng());
}

void explosionForce::blast() {
    // With such a radius both counters stay 0.
    if (!std::isfinite(radius) || radius <= 0.0f) return;
    glm::vec3 centre = transform().position();
    auto hits = scene().system<PhysicsWorld>().overlap_sphere(centre, radius);
    // Refs, because a "Damage" receiver may switch off or remove other volumes.
    std::vector<Ref<Collider>> volumes(hits.begin(), hits.end());
    for (const Ref<Collider>& volume : volumes) {
        if (!volume) continue;
        GameObject& object = volume->game_object();
        if (!object.compare_tag("HitBox")) continue;
        if (auto* body = object.get_component<Rigidbody>()) {
            body->add_explosion_force(power, centre, radius, kUpwardsModifier);
            ++pushed_;
        }
        // Independent of the push above, so one volume can get both. Two matching colliders on one
        // object send the default 150 twice.
        if (!object.get_component<SphereCollider>()) {
            object.send_message_upwards("Damage", damage);
            ++damaged_;
        }
    }
}

}  // namespace sp
