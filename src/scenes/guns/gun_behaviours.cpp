/*
 * Maps the behaviour name in a gun's data to the component that fires it and to the function that
 * builds its extra parts. One table drives both steps, and they run apart: the component goes on
 * first, the common parts are built around it, then the extra parts follow. Both steps look up the
 * same name, so they agree on the component's type.
 */
#include "scenes/guns/gun_behaviours.h"

#include <array>

#include "engine/util/log.h"
#include "scenes/guns/akimbo_parts.h"
#include "scenes/guns/machinegun_parts.h"
#include "scenes/guns/rpg_parts.h"
#include "scenes/guns/shotgun_parts.h"
#include "scenes/guns/sniper_parts.h"
#include "scenes/guns/thumper_parts.h"
#include "weapons/RPG.h"
#include "weapons/Thumper.h"
#include "weapons/akimboShooter.h"
#include "weapons/machinegun.h"
#include "weapons/shotgun.h"
#include "weapons/sniper.h"

namespace sp {

namespace {

struct Behaviour {
    std::string_view name;
    genericShooter& (*add)(GameObject&);
    void (*parts)(Scene&, GameObject&, genericShooter&, const GunData&);
};

template <class Gun>
genericShooter& add(GameObject& gun) {
    return gun.add_component<Gun>();
}

// The cast is unchecked. It holds because a table row names the same type for add and parts, so
// keep the two in step when adding a row.
template <class Gun, void (*Parts)(Scene&, GameObject&, Gun&, const GunData&)>
void parts(Scene& scene, GameObject& gun, genericShooter& shooter, const GunData& data) {
    Parts(scene, gun, static_cast<Gun&>(shooter), data);
}

void no_parts(Scene&, GameObject&, genericShooter&, const GunData&) {}

// The first row is the fallback for unknown names, so "generic" must stay in front. The size must
// match the rows: a spare entry would have an empty name and null functions.
constexpr std::array<Behaviour, 7> kBehaviours = {{
    {"generic", &add<genericShooter>, &no_parts},
    {"machinegun", &add<machinegun>, &parts<machinegun, add_machinegun_parts>},
    {"shotgun", &add<shotgun>, &parts<shotgun, add_shotgun_parts>},
    {"sniper", &add<sniper>, &parts<sniper, add_sniper_parts>},
    {"dualpistols", &add<akimboShooter>, &parts<akimboShooter, add_akimbo_parts>},
    {"thumper", &add<Thumper>, &parts<Thumper, add_thumper_parts>},
    {"rpg", &add<RPG>, &parts<RPG, add_rpg_parts>},
}};

// The match is exact, including case; the result points into the constant table and stays valid
// for the whole run.
const Behaviour* find(std::string_view name) {
    for (const Behaviour& b : kBehaviours)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace

bool known_gun_behaviour(std::string_view name) {
    return find(name) != nullptr;
}

genericShooter& add_gun_behaviour(GameObject& gun, const GunData& data) {
    const Behaviour* b = find(data.behaviour);
    if (!b) {
        log("gun '", data.name, "': behaviour '", data.behaviour, "' is unknown; it fires as a ",
            "plain gun");
        b = &kBehaviours.front();
    }
    return b->add(gun);
}

void add_behaviour_parts(Scene& scene, GameObject& gun, genericShooter& shooter,
                         const GunData& data) {
    // An unknown name gets no extra parts, which fits the plain gun it was given.
    if (const Behaviour* b = find(data.behaviour)) b->parts(scene, gun, shooter, data);
}

}  // namespace sp
