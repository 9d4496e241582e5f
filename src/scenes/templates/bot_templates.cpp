/*
 * Assembles bots from shared building steps and wraps each recipe in a Prefab that runs it on a
 * fresh root object. build_body lays down layer, mover, visuals, hit zones, brain and gun from a
 * Build and a BotLook; make_melee then rewrites brain and gun for zombies and dogs, and
 * build_soldier adds the tag, name and wiring. A paratrooper wraps a finished soldier in a falling
 * rig and switches it off until release. The last functions serve pooled copies:
 * prepare_bot_for_reuse hooks up removal, and reset_bot gathers the pieces, resets them part by
 * part and rearms the parachute.
 */
#include "scenes/templates/bot_templates.h"

#include "bots/NPCAttack.h"
#include "bots/bot_death.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene3d/mesh_visual.h"
#include "kit/botlayer/bot_brain.h"
#include "kit/botlayer/character_damage.h"
#include "kit/botlayer/hit_zone.h"
#include "match/PlayerName.h"
#include "player/Parachute.h"

namespace sp {

namespace {

using botlayer::BotBrain;

// Body proportions of a standing soldier; the head sits above the mover so that head zones
// are reachable by rays.
struct Build {
    // Half the body's width. Visuals and the torso box use it doubled, so 0.35 gives a soldier 0.7
    // wide.
    float radius = 0.35f;
    float height = 1.5f;  // the mover's capsule
    float head_radius = 0.16f;
    float eye_height = 1.6f;
};

constexpr Build kSoldier{};
// Values follow the field order: radius 0.3, height 0.6, head radius 0.14, eyes at 0.55.
constexpr Build kDog{0.3f, 0.6f, 0.14f, 0.55f};
constexpr float kHeadMultiplier = 2.0f;
constexpr glm::vec4 kFlashColor{1.0f, 0.85f, 0.3f, 1.0f};

// The layer is copied once, at creation, so the root must have its final layer before parts are
// made; a later change on the root is not passed on here.
GameObject& part(GameObject& root, const char* name) {
    GameObject& child = root.scene().create(name, &root);
    child.set_layer(root.layer());
    return child;
}

void add_mover(GameObject& root, const Build& b) {
    auto& mover = root.add_component<CharacterController>();
    mover.set_radius(b.radius);
    mover.set_height(b.height);
    // Raising the capsule by half its height puts its bottom at the root's origin, where the feet
    // are: a soldier's centre is at 0.75.
    mover.set_center({0.0f, b.height / 2, 0.0f});
}

void add_hit_zones(GameObject& root, const Build& b, const BotLook& look) {
    GameObject& head = part(root, "Head");
    head.set_tag("HitBox");
    // The head sphere rests on top of the mover. For a soldier its centre is 1.5 + 0.16 = 1.66, so
    // it spans 1.5 to 1.82 and does not overlap the capsule, which would otherwise stop rays
    // first.
    head.transform().set_local_position({0.0f, b.height + b.head_radius, 0.0f});
    head.add_component<SphereCollider>().set_radius(b.head_radius);
    auto& head_zone = head.add_component<botlayer::HitZone>();
    head_zone.head = true;
    head_zone.multiplier = kHeadMultiplier;
    head.add_component<MeshVisual>(MeshShape::Sphere, glm::vec3(2 * b.head_radius), look.head);

    GameObject& torso = part(root, "Torso");
    torso.set_tag("HitBox");
    // For a soldier the box is centred at 0.975 and 0.75 high, covering 0.6 to 1.35. The factors
    // scale with the Build, so a dog's box covers 0.24 to 0.54.
    torso.transform().set_local_position({0.0f, b.height * 0.65f, 0.0f});
    torso.add_component<BoxCollider>().set_size(
        {2 * b.radius * 0.9f, b.height * 0.5f, b.radius * 1.2f});
    // Keeps the zone's default values, unlike the head, which sets its flag and multiplier.
    torso.add_component<botlayer::HitZone>();
}

void add_body_visuals(GameObject& root, const Build& b, const BotLook& look) {
    auto& body = root.add_component<MeshVisual>(
        MeshShape::Capsule, glm::vec3(2 * b.radius, b.height, 2 * b.radius), look.body);
    body.center = {0.0f, b.height / 2, 0.0f};
    // build_paratrooper looks this part up by the name "Pelvis" and hides it, so a rename has to
    // be made in both places.
    GameObject& pelvis = part(root, "Pelvis");
    pelvis
        .add_component<MeshVisual>(MeshShape::Box, glm::vec3(2 * b.radius, 0.3f, b.radius),
                                   look.body * 0.7f)
        .center = {0.0f, 0.5f, 0.0f};
}

// The gun with its sounds and muzzle flash (off until a shot).
NPCAttack& add_gun(GameObject& root, const Build& b) {
    // The volume and pitch are left at their defaults here; reset_voice puts them back to 1 when a
    // pooled bot is reused, so a different starting value would have to be set there too.
    auto& voice = root.add_component<AudioSource>();
    voice.play_on_awake = false;
    voice.spatial_blend = 1.0f;  // heard from where the bot stands
    voice.min_distance = 6.0f;
    auto& animator = root.add_component<Animator>();
    animator.add_trigger("Reload");
    auto& gun = root.add_component<NPCAttack>();
    // Settings for a shooting soldier. make_melee overwrites the burst, the sounds and the flash
    // afterwards, so a new gun setting that melee bots must not have needs an override there.
    gun.burstShots = 3;
    gun.randomShots = 3;
    gun.firesnd = AudioClip("bot_shot", 0.25f);
    gun.reloadsnd = AudioClip("bot_reload", 1.2f);
    GameObject& flash = part(root, "MuzzleFlash");
    // Placed a little to the side and 0.3 beyond the body's radius, so the flash shows outside the
    // capsule. For a soldier that is height 1.4 and 0.65 forward.
    flash.transform().set_local_position({0.15f, b.eye_height - 0.2f, b.radius + 0.3f});
    auto& light = flash.add_component<MeshVisual>(MeshShape::Sphere, glm::vec3(0.15f), kFlashColor);
    light.cast_shadows = false;
    light.set_enabled(false);
    gun.muzzleFlash = light;
    return gun;
}

BotBrain& add_brain(GameObject& root, const Build& b, int team) {
    auto& brain = root.add_component<BotBrain>();
    brain.team = team;
    brain.eye_height = b.eye_height;
    // Same factor as the torso box's centre in add_hit_zones, 0.975 for a soldier. Change the two
    // together, or the chest height no longer matches the zone that can be hit.
    brain.chest_height = b.height * 0.65f;
    return brain;
}

// Everything a soldier, a zombie or a dog shares.
void build_body(GameObject& root, const Build& b, const BotLook& look, int team) {
    // Must come first: the visuals, hit zones and gun create child parts that copy the root's
    // layer at that moment.
    root.set_layer(kNpcsLayer);
    add_mover(root, b);
    add_body_visuals(root, b, look);
    add_hit_zones(root, b, look);
    add_brain(root, b, team);
    add_gun(root, b);
}

// Melee: one exact hit per second at arm's length, counted as a melee attack.
void make_melee(GameObject& root, float damage, float speed) {
    // Both components are used without a null check, so build_body has to run on the root before
    // this.
    auto& brain = *root.get_component<BotBrain>();
    brain.fire_range = 1.8f;
    brain.move_speed = speed;
    auto& gun = *root.get_component<NPCAttack>();
    gun.isMeleeAttack = true;
    gun.damage = damage;
    gun.inaccuracy = 0.0f;
    gun.fireRate = 1.0f;
    // One shot with no random extra replaces the soldier's burst of 3 plus 3; with a fire rate of
    // 1 this gives the single hit per second.
    gun.burstShots = 1;
    gun.randomShots = 0;
    gun.firesnd = AudioClip("zombie_attack", 0.4f);
    gun.reloadsnd.reset();
    // Detaches the flash from the gun. The MuzzleFlash part itself stays in the tree with its
    // visual disabled, as add_gun left it.
    gun.muzzleFlash = nullptr;
}

void build_soldier(GameObject& root, const BotLook& look, int team) {
    // Allies keep the default tag; the team number still reaches the brain through build_body.
    if (team == 1) root.set_tag("Enemy");
    build_body(root, kSoldier, look, team);
    root.add_component<PlayerName>();
    wire_bot(root, BotKind::NameTagged);
}

}  // namespace

Prefab soldier_template(const BotLook& look, int team) {
    // Look and team are captured by value because the recipe runs whenever a copy is made, long
    // after the caller's arguments may be gone.
    return Prefab(look.name, [look, team](GameObject& root) { build_soldier(root, look, team); });
}

std::vector<Prefab> enemy_soldier_templates() {
    return {soldier_template({"EnemyRifleman", {0.45f, 0.42f, 0.3f, 1}, {0.8f, 0.65f, 0.5f, 1}}, 1),
            soldier_template({"EnemyGunner", {0.3f, 0.32f, 0.35f, 1}, {0.2f, 0.2f, 0.2f, 1}}, 1),
            soldier_template({"EnemyScout", {0.5f, 0.3f, 0.25f, 1}, {0.7f, 0.55f, 0.4f, 1}}, 1)};
}

std::vector<Prefab> ally_soldier_templates() {
    return {soldier_template({"AllyTrooper", {0.2f, 0.35f, 0.6f, 1}, {0.85f, 0.7f, 0.55f, 1}}, 0),
            soldier_template({"AllyMedic", {0.25f, 0.5f, 0.45f, 1}, {0.6f, 0.45f, 0.35f, 1}}, 0)};
}

// Both looks share the soldier's proportions, 15 damage and a speed of 2; they differ in name and
// colours alone. They are on team 1 but tagged "Flesh" rather than "Enemy".
std::vector<Prefab> zombie_templates() {
    const auto zombie = [](BotLook look) {
        return Prefab(look.name, [look](GameObject& root) {
            root.set_tag("Flesh");
            build_body(root, kSoldier, look, 1);
            make_melee(root, 15.0f, 2.0f);
            wire_bot(root, BotKind::Gunner);
        });
    };
    return {zombie({"Zombie", {0.35f, 0.45f, 0.3f, 1}, {0.5f, 0.6f, 0.45f, 1}}),
            zombie({"ZombieBrute", {0.4f, 0.3f, 0.3f, 1}, {0.55f, 0.5f, 0.45f, 1}})};
}

Prefab zombie_dog_template() {
    const BotLook look{"ZombieDog", {0.3f, 0.22f, 0.18f, 1}, {0.4f, 0.3f, 0.25f, 1}};
    return Prefab(look.name, [look](GameObject& root) {
        root.set_tag("Flesh");
        build_body(root, kDog, look, 1);
        // Weaker but faster than a zombie: 8 damage against 15, at a speed of 6 against 2.
        make_melee(root, 8.0f, 6.0f);
        wire_bot(root, BotKind::Gunner);
    });
}

namespace {

constexpr float kRigDrag = 4.0f;  // sinks at about g / drag = 2.5 m/s
constexpr glm::vec4 kCanopyColor{0.35f, 0.4f, 0.25f, 1.0f};

// Shared by the paratrooper's rig and the menu figure. It returns the canopy so the paratrooper
// can put an animator on it; the menu figure ignores the result.
GameObject& add_canopy(GameObject& rig) {
    GameObject& canopy = rig.scene().create("Parachute", &rig);
    canopy.transform().set_local_position({0.0f, 3.2f, 0.0f});
    canopy.add_component<MeshVisual>(MeshShape::Sphere, glm::vec3(2.6f, 0.8f, 2.6f), kCanopyColor);
    return canopy;
}

void add_rig_body(GameObject& rig) {
    auto& body = rig.add_component<Rigidbody>();
    body.set_drag(kRigDrag);
    // Keeps the rig upright while it falls, so the canopy stays above the figure.
    body.set_freeze_rotation(true);
}

// Builds the rig in dependency order: soldier, canopy, collider and body, then the Parachute
// component that is handed references to them. The soldier is complete, gun and brain included,
// before it is switched off, so release has nothing left to build.
void build_paratrooper(GameObject& rig, const BotLook& look, int team) {
    // The soldier first: the parachute releases its first child.
    GameObject& soldier = rig.scene().create(look.name, &rig);
    build_soldier(soldier, look, team);
    GameObject& canopy = add_canopy(rig);
    auto& animator = canopy.add_component<Animator>();
    animator.add_state("Open", 1.0f, true);
    animator.add_state("CloseParachute", 0.5f);
    auto& box = rig.add_component<BoxCollider>();
    box.set_size({0.8f, 0.4f, 0.8f});
    // Raised by half its height, so the box's underside lies on the rig's origin, level with the
    // soldier's feet.
    box.set_center({0.0f, 0.2f, 0.0f});
    add_rig_body(rig);

    auto& chute = rig.add_component<Parachute>();
    chute.parachute = canopy;
    chute.collider = box;
    chute.anim = animator;
    // The pelvis is optional: if the part is not found, the parachute keeps its default reference
    // and the drop is still set up.
    if (Transform* pelvis = soldier.transform().find("Pelvis")) {
        chute.pelvis = pelvis->game_object();
        pelvis->game_object().set_active(false);
    }
    // Nothing of the soldier moves or shoots until it is released.
    auto* mover = soldier.get_component<CharacterController>();
    // The mover is stored in navAgent, apart from the brain and gun in the scripts list. All three
    // come from build_soldier, and the mover is used unchecked, so the soldier must have been
    // built by then.
    mover->set_enabled(false);
    chute.navAgent = Ref<Component>(mover);
    // A script added to soldiers that must stay quiet during the drop belongs in this list;
    // otherwise it is neither disabled here nor handed to the parachute.
    for (Component* script : {static_cast<Component*>(soldier.get_component<BotBrain>()),
                              static_cast<Component*>(soldier.get_component<NPCAttack>())}) {
        script->set_enabled(false);
        chute.scripts.emplace_back(script);
    }
}

}  // namespace

Prefab paratrooper_template(const BotLook& look, int team) {
    // The prefix keeps the name apart from the plain soldier's: "EnemyRifleman" becomes
    // "ParaEnemyRifleman", while the soldier inside keeps the look's own name.
    return Prefab("Para" + look.name,
                  [look, team](GameObject& rig) { build_paratrooper(rig, look, team); });
}

// Repeats the steps of build_body by hand instead of calling it, so that add_gun can be left out.
// It adds its own health component and never calls wire_bot. A step added to build_body does not
// reach the dummy by itself.
Prefab target_dummy_template() {
    const BotLook look{"TargetDummy", {0.8f, 0.5f, 0.15f, 1}, {0.9f, 0.75f, 0.35f, 1}};
    return Prefab(look.name, [look](GameObject& root) {
        root.set_tag("Enemy");
        root.set_layer(kNpcsLayer);
        add_mover(root, kSoldier);
        add_body_visuals(root, kSoldier, look);
        root.add_component<botlayer::CharacterDamage>();
        add_hit_zones(root, kSoldier, look);
        add_brain(root, kSoldier, 1).move_speed = 1.5f;  // slow enough to track
    });
}

// Uses the same canopy and drag as the paratrooper's rig, so it sinks at the same rate, but has no
// Parachute component to release the figure.
Prefab menu_parachute_figure_template() {
    return Prefab("ParachuteFigure", [](GameObject& rig) {
        GameObject& figure = rig.scene().create("Figure", &rig);
        figure
            .add_component<MeshVisual>(MeshShape::Capsule, glm::vec3(0.6f, 1.7f, 0.6f),
                                       glm::vec4(0.3f, 0.35f, 0.25f, 1.0f))
            .center = {0.0f, 0.85f, 0.0f};
        add_canopy(rig);
        add_rig_body(rig);
        rig.add_component<BoxCollider>().set_size({0.8f, 0.4f, 0.8f});
    });
}

// Works on any bot: the health is searched for in children as well, because a paratrooper's body
// sits below the rig, and a bot without a Parachute skips the second step. The callback is moved
// into a single health component, so it covers one body per root.
void prepare_bot_for_reuse(GameObject& root, std::function<void()> removed) {
    if (auto* health = root.get_component_in_children<botlayer::CharacterDamage>(true))
        health->on_removed = std::move(removed);
    if (auto* chute = root.get_component<Parachute>()) chute->pooled = true;
}

// Does nothing for bots without a rig, so callers need not know which kind they hold.
void gather_bot(GameObject& root) {
    if (auto* chute = root.get_component<Parachute>()) chute->Reattach();
}

namespace {

// The template leaves the voice at full volume and normal pitch; the gun changes both.
void reset_voice(AudioSource& voice) {
    voice.stop();
    voice.clip.reset();
    voice.set_volume(1.0f);
    voice.set_pitch(1.0f);
}

// Chooses by the component's actual type and stops at the first match. Types not listed, such as
// visuals, colliders and hit zones, are left as they are, so a new component that changes during
// play needs a branch here. A class derived from a listed one would need its test placed before
// its base.
void reset_part(Component& part) {
    if (auto* health = dynamic_cast<botlayer::CharacterDamage*>(&part))
        health->revive();
    else if (auto* brain = dynamic_cast<BotBrain*>(&part))
        brain->reset();
    else if (auto* gun = dynamic_cast<NPCAttack*>(&part))
        gun->ResetGun();
    else if (auto* voice = dynamic_cast<AudioSource*>(&part))
        reset_voice(*voice);
    else if (auto* animator = dynamic_cast<Animator*>(&part))
        animator->rewind();
    else if (auto* mover = dynamic_cast<CharacterController*>(&part))
        mover->forget_motion();
    else if (auto* tag = dynamic_cast<PlayerName*>(&part))
        tag->PickName();
}

// Goes depth first, an object's own components before its children. What is no longer attached
// under the starting object is not reached.
void reset_tree(GameObject& object) {
    for (const auto& part : object.components())
        reset_part(*part);
    for (Transform* child : object.transform().children())
        reset_tree(child->game_object());
}

}  // namespace

// The order counts. A released soldier is brought back under its rig first, since reset_tree
// follows child links and would miss it otherwise. The parachute is rearmed last, once the
// soldier's parts have been reset. A bot without a rig just gets the tree reset.
void reset_bot(GameObject& root) {
    gather_bot(root);
    reset_tree(root);
    if (auto* chute = root.get_component<Parachute>()) chute->Rearm();
}

}  // namespace sp
