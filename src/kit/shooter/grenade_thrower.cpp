/*
 * Turns a throw request into a delayed release: throw_stuff() checks and spends the count at once,
 * then starts release(), which waits, creates the grenade and hands it to push() a frame later.
 * The saved count in prefs and the carried count behind the hooks are separate numbers, each
 * lowered by one per throw.
 */
#include "kit/shooter/grenade_thrower.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "engine/util/mathf.h"
#include "kit/shooter/sound_pick.h"

namespace sp::shooter {

void GrenadeThrower::awake() {
    if (!audio) audio = get_component<AudioSource>();
    if (!animation) animation = get_component<Animation>();
}

bool GrenadeThrower::on_message(const Message& message) {
    if (!message.is("throwstuff")) return false;
    throw_stuff();
    return true;
}

bool GrenadeThrower::throw_stuff() {
    if (animation && animation->is_playing()) return false;
    int have = carried ? carried() : prefs().get_int(count_key, 0);
    if (have < 1) return false;

    int saved = add_saturated(prefs().get_int(count_key, 0), -1);
    prefs().set_int(count_key, saved);
    if (show_count) show_count(saved);
    if (set_carried) set_carried(have - 1);
    ++throws_;

    // Drawn even when no sound will play, so each throw advances the random sequence equally.
    float pitch = random_pitch(rng());
    if (audio && throw_sound) {
        audio->clip = *throw_sound;
        audio->set_pitch(pitch);
        audio->play();
    }
    if (animation) animation->play(throw_clip);
    float delay = std::isfinite(eject_delay) && eject_delay > 0.0f ? eject_delay : 0.0f;
    start_routine(release(delay));
    return true;
}

int GrenadeThrower::template_index() const {
    int index = prefs().get_int(template_key, 0);
    if (index < 0 || index >= static_cast<int>(grenades.size())) {
        log("GrenadeThrower '", name(), "': grenade template ", index, " out of range, using 0");
        // Index 0 is valid here only because release() has already returned on an empty list.
        return 0;
    }
    return index;
}

Routine GrenadeThrower::release(float delay) {
    co_await seconds(delay);
    if (grenades.empty()) {
        log("GrenadeThrower '", name(), "': no grenade templates");
        co_return;
    }
    const Prefab& prefab = grenades[template_index()];
    GameObject& grenade =
        scene().instantiate(prefab, transform().position(), transform().rotation());
    // Kept as a Ref across the wait: the grenade may be destroyed within that frame, and a plain
    // reference would then dangle.
    Ref<GameObject> thrown = grenade;
    last_grenade_ = thrown;
    co_await next_frame();
    if (thrown) push(*thrown);
}

void GrenadeThrower::push(GameObject& grenade) const {
    auto* body = grenade.get_component<Rigidbody>();
    if (!body) body = grenade.get_component_in_children<Rigidbody>();
    if (!body) {
        log("GrenadeThrower '", name(), "': grenade '", grenade.name(), "' has no rigid body");
        return;
    }
    // With throw_force 600 the push is (0, 150, 600) in the body's own axes, a quarter as much up
    // as forward.
    body->add_relative_force(glm::vec3(0.0f, throw_force * 0.25f, throw_force), throw_mode);
}

}  // namespace sp::shooter
