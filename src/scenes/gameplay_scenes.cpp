#include "scenes/gameplay_scenes.h"

#include <string>
#include <vector>

#include "content/content_paths.h"
#include "content/map_loader.h"
#include "engine/core/engine.h"
#include "frontend/LevelSelection.h"
#include "kit/botlayer/navigation_mesh.h"
#include "match/SpawnManager.h"
#include "match/ZombieSpawner.h"
#include "scenes/main_menu_scene.h"
#include "scenes/match_rig.h"
#include "scenes/templates/bot_templates.h"
#include "scenes/try_gun_scene.h"
#include "store/keys.h"
#include "store/map_table.h"

namespace sp {

namespace {

// Empty hidden objects for the entries of `maps` that name no map in this scene.
std::vector<Ref<GameObject>> map_slots(Scene& scene, GameObject& holder, int count) {
    std::vector<Ref<GameObject>> slots;
    for (int i = 0; i < count; ++i) {
        GameObject& slot = scene.create("MapSlot " + std::to_string(i), &holder);
        slot.set_active(false);
        slots.emplace_back(&slot);
    }
    return slots;
}

// The saved "currentmap" 0..4; anything else is logged and read as 0.
int saved_map() {
    const int saved = prefs().get_int(keys::CurrentMap);
    if (saved >= 0 && saved < MapCount) return saved;
    log("TDM scene: saved currentmap ", saved, " is not a map (0..", MapCount - 1,
        "); using map 0");
    return 0;
}

// The Dust Map is haunted from its sixth level on: zombies and a zombie dog join the level
// bots at their spawn points.
constexpr int kZombieMap = 5;
constexpr int kFirstZombieLevel = 5;

void add_zombies(Scene& scene, const BuiltMap& map) {
    auto& spawner = scene.create("ZombieSpawner").add_component<ZombieSpawner>();
    spawner.zombiePrefab = zombie_templates();
    spawner.zombieDog = zombie_dog_template();
    spawner.spawnPositionsZombie = map.enemy_spawn;
    spawner.spawnPositionsDog = map.enemy_spawn;
    spawner.maxDogs = 1;  // a pack of three is too much on top of the level's soldiers
    spawner.botReuse = {prepare_bot_for_reuse, reset_bot, gather_bot};
}

// Points high above the enemy spawn points: the enemy team comes down by parachute.
std::vector<Ref<GameObject>> drop_points(Scene& scene, const std::vector<Ref<GameObject>>& ground) {
    constexpr float kDropHeight = 14.0f;
    GameObject& group = scene.create("ParachuteDropPoints");
    std::vector<Ref<GameObject>> points;
    for (const Ref<GameObject>& point : ground) {
        if (!point) continue;
        GameObject& drop = scene.create(point->name() + " drop", &group);
        drop.transform().set_position(point->transform().position() + glm::vec3(0, kDropHeight, 0));
        points.emplace_back(drop);
    }
    return points;
}

std::vector<Prefab> paratroopers() {
    const BotLook looks[] = {
        {"ParaRaider", {0.42f, 0.36f, 0.24f, 1.0f}, {0.78f, 0.62f, 0.5f, 1.0f}},
        {"ParaStormer", {0.3f, 0.3f, 0.33f, 1.0f}, {0.7f, 0.55f, 0.45f, 1.0f}},
        {"ParaHunter", {0.5f, 0.28f, 0.22f, 1.0f}, {0.82f, 0.66f, 0.52f, 1.0f}},
    };
    std::vector<Prefab> templates;
    for (const BotLook& look : looks)
        templates.push_back(paratrooper_template(look, 1));
    return templates;
}

// Keeps both teams at strength; created after the director so the director wakes first.
void add_team_spawner(Scene& scene, GameManager& director, const BuiltMap& map) {
    auto& spawner = scene.create("SpawnManager").add_component<SpawnManager>();
    spawner.numberOfUnitsEnemy = 0;  // no bots are placed by hand
    spawner.numberOfUnitsFriend = 0;
    spawner.AIPrefabEnemy = paratroopers();
    spawner.AIPrefabFriend = ally_soldier_templates().front();
    spawner.spawnPositionsEnemy = drop_points(scene, map.tdm_enemy_spawn);
    spawner.spawnPositionsFriend = map.tdm_friend_spawn;
    spawner.botReuse = {prepare_bot_for_reuse, reset_bot, gather_bot};
    director.currentSpawn = spawner;
}

// A match is never a trial. A trial that nothing followed with the shop (the command line's
// trial) leaves "tryonce" raised, and the rig would then hand out the trial gun only.
void end_any_trial() {
    if (prefs().get_int(keys::TryOnce) != 1) return;
    log("Match scene: a trial was still marked; this is a normal match");
    prefs().set_int(keys::TryOnce, 0);
}

}  // namespace

void register_game_scenes(SceneManager& manager) {
    // The menu is the first scene of the build: "load scene 0" returns to it.
    if (!manager.has_scene(kMainMenuScene))
        manager.add_scene(kMainMenuScene, build_main_menu_scene);
    // The trial's exit spells the menu's name this way.
    manager.add_alias("Mainmenu", kMainMenuScene);
    for (const MapEntry& entry : kMapCatalog)
        manager.add_scene(std::string(entry.scene),
                          [entry](Scene& scene) { build_map_scene(scene, entry); });
    manager.add_scene(std::string(kTdmScene), build_tdm_scene);
    manager.add_scene(kTryGunScene, build_try_gun_scene);
}

void build_map_scene(Scene& scene, const MapEntry& entry) {
    const MapData data = load_map(map_path(entry.file));  // throws before anything is built
    end_any_trial();
    MatchRig rig = build_match_rig(scene);
    GameObject& holder = scene.create("Maps");
    // Indexed by the 1-based map number; this scene's map stays on (the cutscene match never
    // shows it), the other entries are hidden stand-ins.
    rig.director.maps = map_slots(scene, holder, MapCount + 1);
    const BuiltMap map = build_map(scene, data, holder);
    rig.director.maps[static_cast<size_t>(entry.number)] = map.root;
    wire_map(scene, rig.director, map, rig.player, false);
    place_pickups(scene, map, rig.guns);
    place_barrels(scene, data, map);
    if (entry.number == kZombieMap && LevelSelection::currentLevel >= kFirstZombieLevel)
        add_zombies(scene, map);
    // Now, not when the first bot asks for a path in the middle of the match.
    scene.system<botlayer::NavigationMesh>().build_from_scene();
}

void build_tdm_scene(Scene& scene) {
    std::vector<MapData> data;
    for (const MapEntry& entry : kMapCatalog)
        data.push_back(load_map(map_path(entry.file)));
    end_any_trial();
    MatchRig rig = build_match_rig(scene);
    GameObject& holder = scene.create("Maps");
    std::vector<BuiltMap> maps;
    for (const MapData& map : data) {
        maps.push_back(build_map(scene, map, holder));
        place_pickups(scene, maps.back(), rig.guns);
        place_barrels(scene, map, maps.back());
        maps.back().root->set_active(false);  // the director shows the chosen one
        rig.director.maps.push_back(maps.back().root);
    }
    const BuiltMap& chosen = maps[static_cast<size_t>(saved_map())];
    wire_map(scene, rig.director, chosen, rig.player, true);
    add_team_spawner(scene, rig.director, chosen);
    scene.system<botlayer::NavigationMesh>().build_from_scene(chosen.root.get());
}

}  // namespace sp
