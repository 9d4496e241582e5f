#include "kit/botlayer/hit_zone.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"

namespace sp::botlayer {

void HitZone::awake() {
    resolve();
}

CharacterDamage* HitZone::resolve() {
    if (!character)
        character =
            Ref<CharacterDamage>(game_object().get_component_in_parent<CharacterDamage>(true));
    return character.get();
}

void HitZone::apply_damage(float amount, glm::vec3 attack_dir, glm::vec3 attacker_pos,
                           GameObject* attacker, bool from_player, bool explosion, Rigidbody* body,
                           float force) {
    CharacterDamage* c = resolve();
    if (!c) {
        log("HitZone '", name(), "': no CharacterDamage above it");
        return;
    }
    if (!std::isfinite(multiplier)) {
        log("HitZone '", name(), "': non-finite multiplier, using 1");
        multiplier = 1.0f;
    }
    c->pending_headshot_ = head;
    c->apply_damage(amount * multiplier, attack_dir, attacker_pos, attacker, from_player, explosion,
                    body, force);
    c->pending_headshot_ = false;
}

bool HitZone::on_message(const Message& message) {
    if (!message.is("Damage")) return false;
    CharacterDamage* c = resolve();
    apply_damage(message.as_float(), glm::vec3(0.0f), glm::vec3(0.0f), nullptr, true);
    if (c) {
        // The same message goes on up to the character: let it know this hit is counted.
        c->forwarded_arg_ = &message.arg;
        c->forwarded_frame_ = static_cast<long>(time().frame_count());
    }
    return true;
}

}  // namespace sp::botlayer
