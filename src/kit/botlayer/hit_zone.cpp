/*
 * Scales a hit by the zone's multiplier and hands it to the CharacterDamage above it, for direct
 * calls and "Damage" messages alike.
 */
#include "kit/botlayer/hit_zone.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/util/log.h"

namespace sp::botlayer {

void HitZone::awake() {
    resolve();
}

// Searches the parents only while the reference is empty, so a character set by hand is kept.
CharacterDamage* HitZone::resolve() {
    if (!character)
        character =
            Ref<CharacterDamage>(game_object().get_component_in_parent<CharacterDamage>(true));
    return character.get();
}

void HitZone::apply_damage(Hit hit) {
    CharacterDamage* c = resolve();
    if (!c) {
        log("HitZone '", name(), "': no CharacterDamage above it");
        return;
    }
    if (!std::isfinite(multiplier)) {
        log("HitZone '", name(), "': non-finite multiplier, using 1");
        multiplier = 1.0f;
    }
    // The caller's amount is scaled in this copy: 20 with a multiplier of 2.5 arrives as 50.
    hit.amount *= multiplier;
    hit.head = head;
    c->apply_damage(hit);
}

bool HitZone::on_message(const Message& message) {
    if (!message.is("Damage")) return false;
    // The same message goes on up to the character: it is counted here, with the multiplier.
    if (resolve()) message.taken = true;
    apply_damage(Hit{.amount = message.as_float(), .from_player = true});
    return true;
}

}  // namespace sp::botlayer
