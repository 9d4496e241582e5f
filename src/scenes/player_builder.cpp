/*
 * Builds the player as a chain of objects: root, player, world camera, weapon camera and weapon
 * holder, with a hidden lying body beside the camera. The rig collects references to them as they
 * are made, and later steps read them back from it, so the order in build_player matters. The HUD
 * is joined separately, once both the rig and the HUD exist.
 */
#include "scenes/player_builder.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/layers.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_visual.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "kit/shooter/effect_pool.h"
#include "player/playercontroller.h"
#include "player/playerrotate.h"
#include "scenes/physics_parts.h"
#include "weapons/AutoAiming.h"

namespace sp {

namespace {

void build_cameras(Scene& scene, GameObject& player, PlayerRig& rig) {
    GameObject& main = scene.create("MainCamera", &player);
    main.set_tag(Camera::kMainCameraTag);
    main.set_layer(kPlayerLayer);
    main.transform().set_local_position({0.0f, kEyeHeight, 0.0f});
    auto& camera = main.add_component<Camera>();
    // The player's own body and held weapon are not drawn by the world camera.
    camera.culling_mask = ~(layer_bit(kPlayerLayer) | layer_bit(kPlayerBodyLayer));
    camera.set_field_of_view(60.0f);
    main.add_component<AutoAiming>();
    rig.camera = main;

    GameObject& weapon = scene.create("WeaponCamera", &main);
    weapon.set_layer(kPlayerBodyLayer);
    auto& weapon_camera = weapon.add_component<Camera>();
    // A higher depth is drawn later, so the weapon appears over the world picture and does not
    // vanish into a nearby wall.
    weapon_camera.depth = 1.0f;
    // Exactly the layer the world camera leaves out. Anything hung under the weapon holder needs
    // this layer to be drawn here.
    weapon_camera.culling_mask = layer_bit(kPlayerBodyLayer);
    // Held guns are very close to the eye, and a farther near plane would cut into them.
    weapon_camera.set_near_clip_plane(0.05f);
    weapon_camera.set_field_of_view(32.0f);  // the guns' normal weapon view
    rig.weapon_camera = weapon;

    GameObject& holder = scene.create("Weapons", &weapon);
    holder.set_layer(kPlayerBodyLayer);
    rig.weapons = holder;
}

// Adds a fresh source on each call. The controller asks for two, so that one sound can play
// without cutting off the other.
AudioSource& body_source(GameObject& player) {
    auto& source = player.add_component<AudioSource>();
    source.play_on_awake = false;
    return source;
}

// The hit-direction arrow the controller puts on the HUD canvas.
Prefab damage_indicator() {
    return Prefab("DamageIndicator", [](GameObject& root) {
        root.set_layer(kUiLayer);
        root.add_component<RectTransform>().set_fixed({0.5f, 0.5f}, {120, 120});
        auto& arrow = root.add_component<Image>();
        arrow.sprite = "damage_arrow";
        arrow.color = {0.9f, 0.1f, 0.1f, 0.8f};
        // Lets touches pass through the arrow to the HUD controls beneath it.
        arrow.raycast_target = false;
        root.add_component<shooter::EffectLifetime>().seconds = 1.0f;
    });
}

// Needs the rig's player, camera and weapons filled in, and the character mover already on the
// player. One camera object serves as view, recoil target and head. Despite its name jumpHeight
// holds a speed: 5 * 5 / (2 * 20) gives a rise of 0.625.
void configure_controller(playercontroller& body, const PlayerRig& rig) {
    body.mycamera = rig.camera;
    body.controller = rig.player->get_component<CharacterController>();
    body.recoilCamera = rig.camera;
    body.weaponroot = rig.weapons;
    body.head = rig.camera;
    body.mask = layer_bit(kDefaultLayer);  // the world is the only ceiling
    // Take-off speed for a 0.6 m jump under the default gravity of 20: over a 0.5 m step.
    body.jumpHeight = 5.0f;
    body.myAudioSource = body_source(*rig.player);
    body.myAudioSource2 = body_source(*rig.player);
    body.hurtsounds = {AudioClip("hurt_1", 0.5f), AudioClip("hurt_2", 0.6f),
                       AudioClip("hurt_3", 0.55f)};
    body.walkloop = AudioClip("steps_walk", 2.0f);
    body.runloop = AudioClip("steps_run", 1.6f);
    body.crouchloop = AudioClip("steps_crouch", 2.4f);
    body.climbloop = AudioClip("ladder_climb", 1.8f);
    body.jumpclip = AudioClip("jump", 0.4f);
    body.landclip = AudioClip("land", 0.35f);
    body.DamageIndicator = damage_indicator();
}

}  // namespace

// Call after build_player, since rig.player is used without a test. A player without the
// controller is left alone.
void connect_player_hud(const PlayerRig& rig, const PlayerHud& hud) {
    auto* body = rig.player->get_component<playercontroller>();
    if (!body) return;
    body->healthtext = hud.health_text;
    body->painflashtexture = hud.pain_flash;
    body->crouchbtn = hud.crouch_button;
    body->uncrouchbtn = hud.stand_button;
    body->sprintButton = hud.sprint_button;
    body->aimbutton = hud.aim_button;
    body->MainCanvas = hud.canvas;
}

PlayerRig build_player(Scene& scene) {
    PlayerRig rig;
    GameObject& root = scene.create("PlayerRoot");
    rig.root = root;
    GameObject& player = scene.create("Player", &root);
    player.set_tag("Player");
    player.set_layer(kPlayerLayer);
    // Comes before configure_controller, which looks this mover up on the player.
    add_character(player, kPlayerRadius, kPlayerHeight);
    auto& body = player.add_component<playercontroller>();
    rig.player = player;
    build_cameras(scene, player, rig);
    // AutoAiming is added to the camera by build_cameras, so this lookup has to follow it.
    player.add_component<playerrotate>().autoaim = rig.camera->get_component<AutoAiming>();
    configure_controller(body, rig);

    GameObject& dead = scene.create("PlayerBody", &player);
    dead.set_layer(kPlayerLayer);
    dead.transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});  // lying down
    auto& visual = dead.add_component<MeshVisual>(
        MeshShape::Capsule, glm::vec3(2 * kPlayerRadius, kPlayerHeight, 2 * kPlayerRadius),
        glm::vec4(0.25f, 0.3f, 0.2f, 1.0f));
    // Raises the lying capsule by its radius, so that it rests on the ground instead of sinking
    // halfway into it.
    visual.center = {0.0f, 0.0f, -kPlayerRadius};  // local -Z is up once rotated
    dead.set_active(false);
    rig.body = dead;
    return rig;
}

}  // namespace sp
