/*
 * Plays the swing at once and lands the hit later: strike() starts hit_after(), which waits and
 * then calls cast() for the ray, the damage and the effect. Only a playing clip holds back the
 * next strike, so without an animation every request starts a swing.
 */
#include "kit/shooter/melee_weapon.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "kit/shooter/sound_pick.h"

namespace sp::shooter {

void MeleeWeapon::awake() {
    if (!audio) audio = get_component<AudioSource>();
    if (!animation) animation = get_component<Animation>();
}

bool MeleeWeapon::on_message(const Message& message) {
    if (!message.is("melee")) return false;
    strike();
    // The message counts as handled even when strike() refuses because a clip is playing.
    return true;
}

bool MeleeWeapon::strike() {
    if (animation && animation->is_playing()) return false;
    ++strikes_;
    if (!attack_clips.empty()) {
        int pick = rng().range(0, static_cast<int>(attack_clips.size()));
        if (animation) animation->play(attack_clips[pick]);
    }
    float pitch = random_pitch(rng());
    if (audio && attack_sound) {
        audio->clip = *attack_sound;
        audio->set_pitch(pitch);
        audio->play();
    }
    float delay = std::isfinite(fire_delay) && fire_delay > 0.0f ? fire_delay : 0.0f;
    start_routine(hit_after(delay));
    return true;
}

Routine MeleeWeapon::hit_after(float delay) {
    co_await seconds(delay);
    cast();
}

void MeleeWeapon::cast() {
    Random& random = rng();
    // Read after the delay, so the ray follows where the origin points when the hit lands, not
    // when the swing began.
    const Transform& from = ray_origin ? ray_origin->transform() : transform();
    ShotRay ray = aim_ray(from, spread, random);
    HitScanSettings settings{range, force, damage, layer_mask, triggers};
    if (cast_ray(scene(), ray, settings)) {
        ShotHit& hit = *ray.hit;
        const Prefab& effect = hit.tag == flesh_tag ? blood_effect : melee_effect;
        place_impact(scene(), effect, hit, effect_lifetime, random);
    }
    // Moved last, because hit refers into ray and place_impact() records the placed effect there.
    last_ray_ = std::move(ray);
}

}  // namespace sp::shooter
