#pragma once
// Builds the player's weapon rig from the gun catalogue: one weapon object per weapon index
// under the weapon holder, each with its gun behaviour, clips (fire, reload, ready, hide),
// sound sources, a "rayfirer" on the view (hit-scan component and camera), muzzle flash, smoke,
// magazine and shell port; the grenade thrower and the melee weapon; the rig itself on the
// player object; the crosshair with its animator and red overlay; the gun buttons, the rig's
// counter and the inventory pop-up cells; auto fire and the pitch look on the camera. Fire and
// grenade buttons are made only when the director has none yet.
#include <vector>

#include "content/gun_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "match/GameManager.h"
#include "weapons/AutoFire.h"
#include "weapons/genericShooter.h"
#include "weapons/weaponselector.h"

namespace sp {

struct WeaponRigTargets {
    Ref<GameObject> player;             // the rig goes on it (with the playercontroller)
    Ref<GameObject> camera;             // the main camera: recoil, aim assist, auto fire
    Ref<GameObject> weapon_camera;      // its Camera zooms with the guns; may be empty
    Ref<GameObject> holder;             // where the guns hang; empty: the weapon camera or camera
    Ref<GameObject> hud_canvas;         // crosshair, counter and pop-up; may be empty
    Ref<GameObject> gun_button_parent;  // empty: a row on the HUD canvas
    GameManager* director = nullptr;    // HUD widgets the rig shares; may be null
};

struct BuiltWeaponRig {
    Ref<weaponselector> rig;
    std::vector<Ref<genericShooter>> guns;  // by weapon index
    Ref<GameObject> grenade_thrower;
    Ref<GameObject> melee;
    Ref<GameObject> aim;  // the crosshair the guns show and hide
    Ref<GameObject> red_crosshair;
    Ref<AutoFire> auto_fire;
    std::vector<Ref<Button>> gun_buttons;  // by weapon index
    Ref<GameObject> fire_buttons;
    Ref<GameObject> grenade_button;
};

BuiltWeaponRig build_weapon_rig(Scene& scene, const GunCatalogue& catalogue,
                                const WeaponRigTargets& targets);

}  // namespace sp
