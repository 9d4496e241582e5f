/*
 * Compares tags exactly, case included, and passes each match through configured(), so that
 * callers need to test only the returned pointer.
 */
#include "kit/shooter/impact_effects.h"

namespace sp::shooter {

namespace {
const Prefab* configured(const Prefab& p) {
    // The pointer leads into the ImpactEffects object itself and is good only while that object
    // lives.
    return p ? &p : nullptr;
}
}  // namespace

const Prefab* ImpactEffects::choose(std::string_view tag, int layer) const {
    if (tag == "Untagged") return configured(untagged);
    if (tag == "concrete") return configured(concrete);
    if (tag == "nodecal") return configured(nodecal);
    if (tag == "metal") return configured(metal);
    if (tag == "wood") return configured(wood);
    if (tag == "water") return configured(water);
    if (tag == "glass") return configured(glass);
    if (tag == "HitBox" && layer == blood_layer) return configured(blood);
    return nullptr;
}

}  // namespace sp::shooter
