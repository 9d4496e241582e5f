#include "scenes/match_rig.h"

#include "bots/PlayerHitReceiver.h"
#include "bots/bot_death.h"
#include "content/gun_catalogue.h"
#include "content/map_geometry.h"
#include "frontend/ScreenResolutionHandler.h"
#include "frontend/UITutorial_script.h"
#include "kit/tween/tween_system.h"
#include "match/SpawnCoinsPickup.h"
#include "player/playerrotate.h"
#include "scenes/content_service.h"
#include "scenes/cutscene_builder.h"
#include "scenes/guns/weapon_rig_builder.h"
#include "scenes/hud/hud_builder.h"
#include "scenes/sound_builder.h"
#include "scenes/templates/bot_templates.h"
#include "scenes/templates/templates.h"
#include "scenes/templates/weapon_templates.h"

namespace sp {

namespace {

void fill_templates(GameManager& director) {
    director.Enemies = enemy_soldier_templates();
    director.botReuse = {prepare_bot_for_reuse, reset_bot, gather_bot};
    const Prefab health = pickup_template("health");
    const Prefab grenade = pickup_template("grenade");
    const Prefab ammo = pickup_template("ammo");
    director.pickupsPrefabs = {health, grenade, ammo};  // minigun drops
    director.ammos_pack = {ammo, ammo, health};         // campaign and team deathmatch drops
    director.vfxScreen = hit_effect_template();
}

void wire_player(GameManager& director, const PlayerRig& player) {
    director._activePlayer = player.player;
    director.playercamera = player.camera;
    director.playerbody = player.body;
    director.rotaterforsenstivity = player.player->get_component<playerrotate>();
}

}  // namespace

MatchRig build_match_rig(Scene& scene) {
    GameObject& director_object = scene.create("GameManager");
    auto& director = director_object.add_component<GameManager>();
    // Off until the director enables it at the start of a match.
    director_object.add_component<UITutorial_script>().set_enabled(false);
    // Fits the HUD's and the dialogs' canvases once the scene is built.
    scene.create("ScreenFit").add_component<ScreenResolutionHandler>();
    build_sounds(scene, director_object, director);
    // A bad catalogue stops the scene here, before the player is built.
    MatchRig rig{director, {}, {}, gun_catalogue()};
    rig.player = build_player(scene);
    wire_player(director, rig.player);
    rig.player.player->add_component<PlayerHitReceiver>();  // bot shots reach the controller
    const PlayerHud hud = build_hud(scene, director);
    connect_player_hud(rig.player, hud);
    rig.hud_canvas = hud.canvas;
    fill_templates(director);
    reserve_death_drops(scene, director);
    Transform* gun_buttons = hud.canvas->transform().find("Controls/GunBar/GunButtons");
    build_weapon_rig(
        scene, rig.guns,
        {rig.player.player, rig.player.camera, rig.player.weapon_camera, rig.player.weapons,
         hud.canvas, gun_buttons ? Ref<GameObject>(gun_buttons->game_object()) : Ref<GameObject>(),
         &director});
    // The guns' pose tweens run here; a gun shown only after the cutscene would make it then.
    scene.system<tween::TweenSystem>();
    return rig;
}

void wire_map(Scene& scene, GameManager& director, const BuiltMap& map, const PlayerRig& player,
              bool team_deathmatch) {
    director.mapLevels = map.levels->game_object();
    director.level = map.levels;
    director.playerSpawnPoint = map.player_start;
    director.enemySpawnPoints = map.enemy_spawn;
    director.currentSpawnPoints = map.tdm_respawn;
    const auto& start = team_deathmatch ? map.tdm_player_spawn : map.player_start;
    const Transform& point = start.front()->transform();
    player.player->transform().set_position_and_rotation(point.position(), point.rotation());
    build_cutscene(scene, map, director);
}

void place_barrels(Scene& scene, const MapData& data, const BuiltMap& map) {
    // Beside each health pick-up, on the first clear side: cover that can blow up.
    const glm::vec3 offsets[] = {{1.8f, 0, 0}, {-1.8f, 0, 0}, {0, 0, 1.8f}, {0, 0, -1.8f}};
    const Prefab barrel = barrel_template();
    for (const Ref<GameObject>& point : map.pickups) {
        if (point->name() != "health") continue;
        for (glm::vec3 offset : offsets) {
            const glm::vec3 at = point->transform().position() + offset;
            if (blocking_box(data, at) || !inside_walls(data, at, 1.0f) || !on_surface(data, at))
                continue;
            scene.instantiate(barrel, at, glm::quat(1, 0, 0, 0), &map.root->transform());
            break;
        }
    }
}

void place_pickups(Scene& scene, const BuiltMap& map, const GunCatalogue& guns) {
    // Gun pick-ups take turns through the sub-machine guns and the special guns, which no
    // loadout of a new player holds; each ammo point also carries a clip for the held gun.
    constexpr int kFirstPickupGun = 11;
    int next_gun = kFirstPickupGun;
    for (const Ref<GameObject>& point : map.pickups) {
        Transform& at = point->transform();
        if (point->name() == "coins") {
            // The point places its coin when the match starts.
            point->add_component<SpawnCoinsPickup>().coinPrefab = coin_template();
            continue;
        }
        scene.instantiate(pickup_template(point->name()), at.position(), at.rotation(), &at);
        if (point->name() == "ammo") {
            scene.instantiate(ammo_clip_template(60), at.position(), at.rotation(), &at);
        } else if (point->name() == "grenade" && guns.weapon_count() > kFirstPickupGun) {
            if (const GunData* gun = guns.weapon(next_gun))
                scene.instantiate(weapon_pickup_template(*gun), at.position(), at.rotation(), &at);
            next_gun = next_gun + 1 < guns.weapon_count() ? next_gun + 1 : kFirstPickupGun;
        }
    }
}

}  // namespace sp
