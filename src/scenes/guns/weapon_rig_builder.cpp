/*
 * Assembles the player's whole weapon rig in one pass and returns refs to the pieces.
 * build_weapon_rig first puts the weaponselector on the player, then fills a GunContext with the
 * camera, thrower, melee weapon and effect templates that build_gun needs for each catalogue
 * entry. HUD widgets come next, taken from the director where it has them and made otherwise. The
 * last steps read the collected BuiltWeaponRig to connect the selector, the camera helpers and the
 * animator, so they must follow the steps that fill it. The grenade count lives in the selector,
 * and other parts reach it through callbacks.
 */
#include "scenes/guns/weapon_rig_builder.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/layers.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_visual.h"
#include "engine/ui/image.h"
#include "engine/ui/scene_refs.h"
#include "kit/fpkit/view_look.h"
#include "kit/shooter/camera_recoil.h"
#include "kit/shooter/effect_pool.h"
#include "kit/shooter/grenade_thrower.h"
#include "kit/shooter/melee_weapon.h"
#include "kit/shooter/raycast_firer.h"
#include "kit/shooter/tracer.h"
#include "player/playercontroller.h"
#include "player/playerrotate.h"
#include "scenes/guns/gun_builder.h"
#include "scenes/hud/hud_style.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/templates/weapon_templates.h"
#include "store/keys.h"
#include "weapons/AutoAiming.h"
#include "weapons/smoke_emitter.h"

namespace sp {

using namespace ui_anchor;

namespace {

// Clip lengths in seconds.
constexpr float kThrowClip = 0.9f;
constexpr float kMeleeClip = 0.6f;
// Copies of the shot effects built with the scene; a long burst adds a few more once. A shell
// lies 4 s: the fastest gun held down has 30 out at once.
constexpr int kReservedShells = 32;
// Held for each of the eight impact kinds, so 6 * 8 = 48 reservations in all.
constexpr int kReservedImpacts = 6;
constexpr int kReservedTracers = 12;

// Builds the hidden grenade thrower with one prefab per catalogue grenade, in catalogue order. The
// thrower keeps no count of its own: it reads and writes the selector's through callbacks.
GameObject& build_thrower(Scene& scene, GameObject& holder, const GunCatalogue& catalogue,
                          const Ref<weaponselector>& rig, GameManager* director) {
    GameObject& go = rig_part(scene, "GrenadeThrower", holder, {0.15f, -0.1f, 0.4f});
    go.set_active(false);
    auto& animation = go.add_component<Animation>();
    // The clip is set as the default but must wait for a throw, so automatic play is off.
    animation.play_automatically = false;
    animation.add_clip("throwAnim", kThrowClip);
    animation.clip = "throwAnim";
    quiet_source(go);
    auto& thrower = go.add_component<shooter::GrenadeThrower>();
    for (const GrenadeData& grenade : catalogue.grenades)
        thrower.grenades.push_back(grenade_template(grenade));
    // Half of the 0.9 s throw clip, so the grenade leaves the hand midway through the motion.
    thrower.eject_delay = 0.45f;
    thrower.throw_force = 6.0f;
    thrower.throw_mode = ForceMode::Impulse;
    thrower.throw_sound = AudioClip("grenade_throw", 0.6f);
    // The Ref is captured by value and tested on each call, so a rig that has gone reads as zero
    // grenades instead of being dereferenced.
    thrower.carried = [rig] { return rig ? rig->grenade : 0; };
    thrower.set_carried = [rig](int count) {
        if (rig) rig->grenade = count;
    };
    Ref<Text> counter = director ? director->granedcount : Ref<Text>();
    Ref<Text> pickup_counter = director ? director->grenadeTextCount : Ref<Text>();
    // The same number goes to two labels; without a director both refs are empty.
    thrower.show_count = [counter, pickup_counter](int count) {
        set_text(counter, to_text(count));
        set_text(pickup_counter, to_text(count));
    };
    return go;
}

// Makes copies of the shot effects ahead of time, so the first shots don't have to build them. It
// reserves from the context's own shell and impact prefabs, the same ones handed to the guns, so
// it must run after the context is filled with them.
void reserve_shot_effects(Scene& scene, const GunContext& ctx) {
    auto& pool = scene.system<shooter::EffectPool>();
    pool.reserve(ctx.shell, kReservedShells);
    const shooter::ImpactEffects& fx = ctx.impacts;
    for (const Prefab* effect : {&fx.untagged, &fx.concrete, &fx.nodecal, &fx.metal, &fx.wood,
                                 &fx.water, &fx.glass, &fx.blood})
        pool.reserve(*effect, kReservedImpacts);
    shooter::reserve_tracers(scene, kReservedTracers);
}

// Builds the hidden melee weapon: a plain box as its model and two attack clips of equal length.
// It needs the context's camera and impact effects to be set already.
GameObject& build_melee(Scene& scene, GameObject& holder, const GunContext& ctx) {
    GameObject& go = rig_part(scene, "MeleeWeapon", holder, {0.2f, -0.25f, 0.45f});
    go.set_active(false);
    go.add_component<MeshVisual>(MeshShape::Box, glm::vec3(0.03f, 0.03f, 0.3f),
                                 glm::vec4(0.6f, 0.6f, 0.65f, 1.0f));
    auto& animation = go.add_component<Animation>();
    animation.play_automatically = false;
    animation.add_clip("attack1", kMeleeClip);
    animation.add_clip("attack2", kMeleeClip);
    animation.clip = "attack1";
    quiet_source(go);
    auto& melee = go.add_component<shooter::MeleeWeapon>();
    // These names have to match the clips added to the Animation above.
    melee.attack_clips = {"attack1", "attack2"};
    melee.attack_sound = AudioClip("knife_swing", 0.4f);
    // The hit ray starts at the camera, not at the model, which hangs off to the side; hits
    // therefore land where the player looks.
    melee.ray_origin = ctx.camera;
    melee.layer_mask = kShotMask;
    melee.blood_effect = ctx.impacts.blood;
    melee.melee_effect = ctx.impacts.untagged;
    return go;
}

// Gives the crosshair one looping resting state and two looping alert states. Each alert has its
// own trigger to enter it, and both "Off" triggers lead back to the resting state. A crosshair
// that already has an Animator keeps it untouched.
void add_crosshair_animator(GameObject& aim) {
    if (aim.get_component<Animator>()) return;
    auto& animator = aim.add_component<Animator>();
    animator.add_state("CrossHair", 1.0f, true);
    animator.add_state("Vibrate", 0.2f, true);
    animator.add_state("Detect", 0.3f, true);
    animator.default_state = "CrossHair";
    for (const char* trigger : {"vibrate", "vibrateOff", "detect", "detectOff"})
        animator.add_trigger(trigger);
    animator.add_transition("vibrate", "Vibrate");
    animator.add_transition("vibrateOff", "CrossHair");
    animator.add_transition("detect", "Detect");
    animator.add_transition("detectOff", "CrossHair");
}

// Uses the director's crosshair if it has one, otherwise makes one on the HUD canvas. With
// neither, the aim and red overlay refs stay empty, and the later steps have to accept that.
void build_crosshair(Scene& scene, const WeaponRigTargets& t, BuiltWeaponRig& out) {
    GameObject* aim = t.director ? t.director->crosshair.get() : nullptr;
    if (!aim && t.hud_canvas) {
        Image& image = ui_image(scene, "Crosshair", *t.hud_canvas, {kCenter, {48, 48}, {0, 0}},
                                hud_style::kWhite, "crosshair");
        // The crosshair sits mid-screen, so it must not catch pointer input meant for what lies
        // under it.
        image.raycast_target = false;
        aim = &image.game_object();
    }
    if (!aim) return;
    add_crosshair_animator(*aim);
    out.aim = aim;
    // A child of the crosshair at the same size and place, so it covers it exactly; it starts
    // hidden and is handed to AutoFire later.
    Image& red = ui_image(scene, "RedCrosshair", *aim, {kCenter, {48, 48}, {0, 0}},
                          glm::vec4(AutoFire::kDetectTint), "crosshair");
    red.raycast_target = false;
    red.game_object().set_active(false);
    out.red_crosshair = red.game_object();
}

// Buttons by weapon index; each category's buttons share the slot of that category.
void build_gun_buttons(Scene& scene, const GunCatalogue& catalogue, GameObject& parent,
                       BuiltWeaponRig& out) {
    using Slot = void (weaponselector::*)();
    // Indexed directly by category, so the order here must follow the catalogue's category
    // numbers, and a category must lie between 0 and 3.
    static constexpr Slot kSlots[] = {&weaponselector::pistol, &weaponselector::assualt,
                                      &weaponselector::smg, &weaponselector::specialgun};
    for (const GunData& data : catalogue.guns) {
        // Buttons are 120 wide at a step of 130, leaving a gap of 10: category 2 starts at 260.
        // Guns of one category overlap in the same spot, which is why each button starts hidden.
        const glm::vec2 at(static_cast<float>(data.category) * 130.0f, 0.0f);
        Button& button = ui_button(scene, "GunButton " + std::to_string(data.weapon_index), parent,
                                   {kLeft, {120, 80}, at}, data.name, hud_style::kButton);
        if (auto* image = button.get_component<Image>())
            image->sprite = "gun_icon_" + std::to_string(data.weapon_index);
        const Slot slot = kSlots[data.category];
        Ref<weaponselector> rig = out.rig;
        // A click calls the category's selector method, not one for this particular gun. The
        // captured Ref makes the click do nothing once the rig is gone.
        button.on_click.add_listener([rig, slot] {
            if (rig) (rig.get()->*slot)();
        });
        button.game_object().set_active(false);
        out.gun_buttons.emplace_back(button);
    }
}

// Makes the five pop-up cells in a cross: a large one in the centre, smaller ones 190 to the left
// and right and 120 above and below. All start hidden and ignore the pointer; the selector holds
// the refs.
void build_inventory_cells(Scene& scene, GameObject& canvas, weaponselector& rig) {
    GameObject& panel = ui_panel(scene, "Inventory", canvas);
    auto cell = [&](const char* name, glm::vec2 size, glm::vec2 at) {
        Image& image = ui_image(scene, name, panel, {kCenter, size, at}, hud_style::kWhite);
        image.raycast_target = false;
        image.game_object().set_active(false);
        return Ref<GameObject>(image.game_object());
    };
    rig.sUI = cell("sUI", {160, 100}, {0, 0});
    rig.hUI1 = cell("hUI1", {110, 70}, {-190, 0});
    rig.hUI2 = cell("hUI2", {110, 70}, {190, 0});
    rig.vUI1 = cell("vUI1", {110, 70}, {0, 120});
    rig.vUI2 = cell("vUI2", {110, 70}, {0, -120});
}

// Fills in the fire group and the grenade button separately, so a director with just one of them
// gets the other made. New widgets are written back to the director, which lets other code and a
// later build find them instead of making more.
void build_missing_controls(Scene& scene, GameObject& canvas, GameManager* director,
                            BuiltWeaponRig& out) {
    if (director && director->FireButtons) {
        out.fire_buttons = director->FireButtons;
    } else {
        GameObject& group =
            ui_node(scene, "FireButtons", canvas, {kBottomRight, {420, 320}, {-30, 30}});
        ui_button(scene, "FireButton", group, {kBottomRight, {150, 150}, {0, 0}}, "FIRE",
                  hud_style::kFire);
        ui_button(scene, "AimButton", group, {kBottomRight, {100, 100}, {-170, 10}}, "AIM",
                  hud_style::kButton);
        ui_button(scene, "ReloadButton", group, {kBottomRight, {90, 90}, {-20, 170}}, "R",
                  hud_style::kButton);
        out.fire_buttons = group;
        if (director) director->FireButtons = group;
    }
    // Leaving here is fine for the fire group, which is already settled above; only the grenade
    // button and its counter remain.
    if (director && director->grnadebutton) {
        out.grenade_button = director->grnadebutton;
        return;
    }
    Button& grenade = ui_button(scene, "GrenadeButton", canvas,
                                {kBottomRight, {90, 90}, {-180, 280}}, "G", hud_style::kButton);
    Text& count =
        ui_text(scene, "Count", grenade.game_object(), {kTopRight, {36, 28}, {4, 4}}, "0", 18);
    out.grenade_button = grenade.game_object();
    if (director) {
        director->grnadebutton = grenade.game_object();
        // Stored now because configure_rig later copies this ref into the selector's grenade text.
        director->granedcount = count;
    }
}

// The player's weapon animator takes "inscope" from the guns and the movement parameters.
void prepare_weapon_animator(GameObject& player) {
    auto* body = player.get_component<playercontroller>();
    if (!body || !body->weaponroot || body->weaponroot->get_component<Animator>()) return;
    auto& animator = body->weaponroot->add_component<Animator>();
    animator.add_float("inscope", 1.0f);
    animator.add_float("speed");
    animator.add_bool("grounded", true);
    animator.add_bool("jump");
    animator.add_state("Idle", 1.0f, true);
}

// The view's pitch at the body's yaw sensitivity, so both axes turn alike ("Aim" included).
void attach_view_look(GameObject& camera, GameObject& player) {
    if (camera.get_component<fpkit::ViewLook>()) return;
    auto& look = camera.add_component<fpkit::ViewLook>();
    Ref<playerrotate> rotate = player.get_component<playerrotate>();
    // Asked through a callback, so a changed setting is picked up without rebuilding. Without a
    // playerrotate the saved sensitivity is scaled by 10: a stored 0.5 gives 5.
    look.sensitivity_source = [rotate] {
        if (rotate) return rotate->sensitivityX;
        return prefs().get_float(keys::Sensitivity) * 10.0f;
    };
}

// Reuses recoil and aim assist components already on the camera, but points the assist at this
// holder in either case. The crosshair refs are read from `out`, so build_crosshair has to run
// first.
void attach_camera_helpers(GameObject& camera, GameObject& player, GameObject& holder,
                           BuiltWeaponRig& out) {
    if (!camera.get_component<shooter::CameraRecoil>())
        camera.add_component<shooter::CameraRecoil>();
    attach_view_look(camera, player);
    auto* assist = camera.get_component<AutoAiming>();
    if (!assist) assist = &camera.add_component<AutoAiming>();
    assist->weapons = holder;
    auto& autofire = camera.add_component<AutoFire>();
    autofire.cam = camera.get_component<Camera>();
    autofire.weapon_selector = out.rig;
    // AutoFire gets the crosshair's image only if there is a crosshair and it has an Image;
    // otherwise its list stays empty.
    if (out.aim)
        if (auto* image = out.aim->get_component<Image>()) autofire.crosshair.emplace_back(image);
    autofire.redcrosshair = out.red_crosshair;
    out.auto_fire = autofire;
}

// Copies the finished pieces into the selector, so the gun buttons and the director's grenade
// counter must exist by now.
void configure_rig(weaponselector& rig, const BuiltWeaponRig& out, GameManager* director) {
    rig.AIM = out.aim;
    rig.switchsound = AudioClip("weapon_switch", 0.3f);
    rig.uiswitchsound = AudioClip("ui_move", 0.15f);
    rig.uiswitchsound2 = AudioClip("ui_move_cell", 0.15f);
    // Two separate sources, so a sound on one need not cut off a sound on the other.
    rig.myaudioSource = quiet_source(rig.game_object());
    rig.myaudio = quiet_source(rig.game_object());
    for (const Ref<Button>& button : out.gun_buttons)
        rig.gunbuttons.emplace_back(&button->game_object());
    if (director) rig.grenadetext = director->granedcount;
}

}  // namespace

// The player and camera targets are required, as both are dereferenced without a test. The other
// targets may be empty and have fallbacks or are skipped.
BuiltWeaponRig build_weapon_rig(Scene& scene, const GunCatalogue& catalogue,
                                const WeaponRigTargets& targets) {
    Scene::BuildScope scope(scene);  // every awake waits until the rig is wired
    BuiltWeaponRig out;
    GameObject& player = *targets.player;
    GameObject& camera = *targets.camera;
    // Picks the most specific place given: the holder, then the weapon camera, then the main
    // camera.
    GameObject& holder = targets.holder          ? *targets.holder
                         : targets.weapon_camera ? *targets.weapon_camera
                                                 : camera;
    auto& rig = player.add_component<weaponselector>();
    out.rig = rig;
    // Picked-up grenades are added to the selector's count, the same one the thrower spends from.
    // The controller keeps just a Ref, so a pickup after the rig is gone is ignored.
    if (auto* body = player.get_component<playercontroller>())
        body->grenades_picked = [carrier = out.rig](int count) {
            if (carrier) carrier->grenade += count;
        };
    // The three blanks are the weapon camera, the thrower and the melee weapon, filled in below
    // before the context reaches build_gun.
    GunContext ctx{targets.player,   targets.camera,    {}, {}, {},
                   shell_template(), impact_templates()};
    if (targets.weapon_camera) ctx.weapon_camera = targets.weapon_camera->get_component<Camera>();
    ctx.thrower = build_thrower(scene, holder, catalogue, out.rig, targets.director);
    ctx.melee = build_melee(scene, holder, ctx);
    reserve_shot_effects(scene, ctx);
    out.grenade_thrower = ctx.thrower;
    out.melee = ctx.melee;
    // Both lists grow together in catalogue order, so one index means the same gun in the result
    // and in the selector; the buttons follow that order too.
    for (const GunData& data : catalogue.guns) {
        genericShooter& gun = build_gun(scene, holder, data, ctx);
        out.guns.emplace_back(gun);
        rig.Weapons.emplace_back(&gun.game_object());
    }
    build_crosshair(scene, targets, out);
    // The buttons are made once: here under the given parent, or further down in a new row on the
    // canvas. With neither target there are none, and the selector's button list stays empty.
    if (targets.gun_button_parent)
        build_gun_buttons(scene, catalogue, *targets.gun_button_parent, out);
    if (targets.hud_canvas) {
        GameObject& canvas = *targets.hud_canvas;
        build_missing_controls(scene, canvas, targets.director, out);
        if (!targets.gun_button_parent)
            build_gun_buttons(scene, catalogue,
                              ui_node(scene, "GunButtons", canvas, {kBottom, {520, 90}, {0, 16}}),
                              out);
        // In the layer of the HUD's own gun row when there is one, so its panels cover them.
        const Transform* row =
            targets.gun_button_parent ? targets.gun_button_parent->transform().parent() : nullptr;
        GameObject& layer = row ? row->game_object() : canvas;
        rig.ammotext = ui_text(scene, "RigAmmoText", layer, {kBottom, {220, 30}, {0, 112}}, "", 20);
        build_inventory_cells(scene, layer, rig);
    }
    // From here on `out` is read, so the crosshair, buttons and counters above must be done. The
    // selector is wired before the camera helpers, which hand its ref to AutoFire.
    configure_rig(rig, out, targets.director);
    attach_camera_helpers(camera, player, holder, out);
    prepare_weapon_animator(player);
    return out;
}

}  // namespace sp
