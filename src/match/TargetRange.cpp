/*
 * Each usable point gets a slot that remembers its current target and how long it has stood empty.
 * Every frame, update looks for slots whose target is gone, lets their time run and calls raise
 * once the delay is over. Deaths are counted apart from this, by a hook placed on each target that
 * has a CharacterDamage, so downed can rise while the body still counts as standing.
 */
#include "match/TargetRange.h"

#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "kit/botlayer/character_damage.h"

namespace sp {

void TargetRange::start() {
    if (!target) log("TargetRange: no target template; the range stays empty");
    for (const Ref<GameObject>& point : points) {
        if (!point) continue;
        slots_.push_back({point, {}, 0.0f});
        raise(slots_.back());
    }
}

void TargetRange::update() {
    for (Slot& slot : slots_) {
        if (slot.target || !slot.point) continue;
        slot.empty_for += time().delta_time();
        if (slot.empty_for < respawnDelay) continue;
        raise(slot);
        ++replaced_;
    }
}

// Needs a live slot.point; both callers test it first.
void TargetRange::raise(Slot& slot) {
    slot.empty_for = 0.0f;
    if (!target) return;
    const Transform& at = slot.point->transform();
    GameObject& raised = scene().instantiate(target, at.position(), at.rotation());
    slot.target = raised;
    if (auto* health = raised.get_component<botlayer::CharacterDamage>())
        health->add_death_hook([downed = downed_](botlayer::CharacterDamage&,
                                                  const botlayer::DeathInfo&) { ++*downed; });
}

int TargetRange::standing() const {
    int count = 0;
    for (const Slot& slot : slots_)
        if (slot.target) ++count;
    return count;
}

}  // namespace sp
