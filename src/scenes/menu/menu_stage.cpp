// The 3D stage behind the menu: camera, light, a yard with a wall, the soldier shown on the
// main panel, the gun preview stage, the particle effect the menu cycles, the music and the
// parachuting figures in the sky.
#include "engine/audio/audio_source.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/mesh_visual.h"
#include "match/MainMenuSpawner.h"
#include "scenes/menu/menu_parts.h"
#include "scenes/templates/bot_templates.h"

namespace sp {

namespace {

GameObject& part(Scene& scene, const char* name, GameObject& parent, MeshShape shape,
                 glm::vec3 position, glm::vec3 size, glm::vec4 color) {
    GameObject& go = scene.create(name, &parent);
    go.transform().set_local_position(position);
    go.add_component<MeshVisual>(shape, size, color);
    return go;
}

void build_yard(Scene& scene, GameObject& stage) {
    part(scene, "Ground", stage, MeshShape::Box, {0, -0.05f, 4}, {30, 0.1f, 20},
         {0.32f, 0.3f, 0.27f, 1});
    part(scene, "Wall", stage, MeshShape::Box, {0, 4, 7}, {30, 8, 0.4f}, {0.42f, 0.4f, 0.38f, 1});
    part(scene, "Crate", stage, MeshShape::Box, {3.6f, 0.5f, 4}, {1, 1, 1},
         {0.5f, 0.38f, 0.22f, 1});
    part(scene, "Crate Top", stage, MeshShape::Box, {3.9f, 1.4f, 4.2f}, {0.8f, 0.8f, 0.8f},
         {0.55f, 0.42f, 0.25f, 1});
    part(scene, "Barrel", stage, MeshShape::Capsule, {-5.2f, 0.6f, 6}, {0.8f, 1.2f, 0.8f},
         {0.3f, 0.4f, 0.3f, 1});
}

// A soldier at ease with his rifle, facing the camera; feet at the origin.
GameObject& build_soldier(Scene& scene, GameObject& stage) {
    const glm::vec4 uniform{0.28f, 0.33f, 0.22f, 1};
    const glm::vec4 skin{0.78f, 0.6f, 0.48f, 1};
    const glm::vec4 dark{0.15f, 0.15f, 0.16f, 1};
    GameObject& soldier = scene.create("MenuPlayer", &stage);
    soldier.transform().set_local_position({-1.7f, 0, 1.2f});
    soldier.transform().set_local_euler_angles({0, 160, 0});
    part(scene, "Leg L", soldier, MeshShape::Box, {-0.13f, 0.45f, 0}, {0.22f, 0.9f, 0.26f},
         uniform);
    part(scene, "Leg R", soldier, MeshShape::Box, {0.13f, 0.45f, 0}, {0.22f, 0.9f, 0.26f}, uniform);
    part(scene, "Boots", soldier, MeshShape::Box, {0, 0.06f, 0.04f}, {0.52f, 0.12f, 0.34f}, dark);
    part(scene, "Torso", soldier, MeshShape::Box, {0, 1.2f, 0}, {0.56f, 0.62f, 0.3f}, uniform);
    part(scene, "Vest", soldier, MeshShape::Box, {0, 1.22f, 0.02f}, {0.6f, 0.44f, 0.34f}, dark);
    part(scene, "Arm L", soldier, MeshShape::Box, {-0.36f, 1.15f, 0.06f}, {0.16f, 0.6f, 0.18f},
         uniform);
    part(scene, "Arm R", soldier, MeshShape::Box, {0.36f, 1.15f, 0.06f}, {0.16f, 0.6f, 0.18f},
         uniform);
    part(scene, "Head", soldier, MeshShape::Sphere, {0, 1.68f, 0}, {0.3f, 0.3f, 0.3f}, skin);
    part(scene, "Helmet", soldier, MeshShape::Sphere, {0, 1.75f, 0}, {0.34f, 0.34f, 0.34f},
         uniform);
    part(scene, "Rifle", soldier, MeshShape::Box, {0.05f, 1.0f, 0.26f}, {0.08f, 0.14f, 0.9f}, dark)
        .transform()
        .set_local_euler_angles({-35, 20, 0});
    return soldier;
}

// Where the gun shop shows its guns: a turntable on a pedestal in the middle of the view.
GameObject& build_gun_stage(Scene& scene, GameObject& stage) {
    GameObject& gun_stage = scene.create("GunsModleObject", &stage);
    gun_stage.transform().set_local_position({0.3f, 0, 2.4f});
    part(scene, "Pedestal", gun_stage, MeshShape::Box, {0, 0.5f, 0}, {0.9f, 1.0f, 0.9f},
         {0.2f, 0.22f, 0.26f, 1});
    part(scene, "Turntable", gun_stage, MeshShape::Box, {0, 1.03f, 0}, {0.8f, 0.06f, 0.8f},
         {0.95f, 0.55f, 0.1f, 1});
    gun_stage.set_active(false);
    return gun_stage;
}

GameObject& build_embers(Scene& scene, GameObject& stage) {
    GameObject& embers = scene.create("MenuParticle", &stage);
    for (int i = 0; i < 8; ++i) {
        const float x = -5.0f + static_cast<float>(i) * 1.4f;
        const float y = 1.0f + static_cast<float>((i * 37) % 5) * 0.6f;
        part(scene, "Ember", embers, MeshShape::Sphere, {x, y, 5.5f}, glm::vec3(0.12f),
             {1.0f, 0.6f, 0.2f, 1});
    }
    return embers;
}

}  // namespace

void build_menu_stage(MenuScene& m) {
    Scene& scene = m.scene;
    GameObject& camera = scene.create("MenuCamera", &m.stage);
    camera.set_tag(Camera::kMainCameraTag);
    camera.transform().set_position({0, 1.6f, -3.6f});
    camera.transform().look_at({0, 1.2f, 2});
    camera.add_component<Camera>().background_color = {0.12f, 0.16f, 0.24f, 1};
    GameObject& sun = scene.create("Sun", &m.stage);
    sun.transform().set_euler_angles({50, -30, 0});
    sun.add_component<Light>().intensity = 1.1f;
    build_yard(scene, m.stage);
    m.menu.menu_player = build_soldier(scene, m.stage);
    m.menu.GunsModleObject = build_gun_stage(scene, m.stage);
    m.menu.menu_particle = build_embers(scene, m.stage);

    auto& music = scene.create("MenuMusic", &m.stage).add_component<AudioSource>();
    music.clip = AudioClip("music_menu", 96.0f);
    music.loop = true;
    music.ignore_listener_volume = true;
    m.menu.music = music;

    GameObject& sky = scene.create("MenuSpawner", &m.stage);
    sky.transform().set_position({4.5f, 9, 12});
    sky.add_component<MainMenuSpawner>().parachutePrefab = menu_parachute_figure_template();
}

}  // namespace sp
