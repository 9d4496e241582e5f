// The 3D stage behind the menu: camera, light, a yard with a wall, a flickering lamp and a
// turning beacon, the soldier shown on the main panel with his reload, the gun preview stage in
// a room of its own, the particle effect the menu cycles, the music and the parachuting figures
// in the sky.
#include <functional>
#include <utility>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/limb_aim.h"
#include "engine/audio/audio_source.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/mesh_visual.h"
#include "frontend/Lightflicker.h"
#include "frontend/PlaySoundScript.h"
#include "frontend/PreviewStageView.h"
#include "frontend/Rotator.h"
#include "frontend/menu_player_controller.h"
#include "frontend/menuplayer.h"
#include "match/MainMenuSpawner.h"
#include "scenes/menu/menu_parts.h"
#include "scenes/templates/bot_templates.h"

namespace sp {

namespace {

// The position is local to the parent, and the size goes to the mesh instead of the transform's
// scale, so objects parented to a part keep their own units. The grip under the rifle relies on
// this: its 0.28 forward stays 0.28, although the rifle mesh is 0.9 long.
GameObject& part(Scene& scene, const char* name, GameObject& parent, MeshShape shape,
                 glm::vec3 position, glm::vec3 size, glm::vec4 color) {
    GameObject& go = scene.create(name, &parent);
    go.transform().set_local_position(position);
    go.add_component<MeshVisual>(shape, size, color);
    return go;
}

// Boxes are placed by their centre, so a piece stands on the ground when its y is half its height.
// The ground slab is 0.1 thick and centred at -0.05, which puts its top at y = 0. The crate spans
// 0 to 1, and the 0.8 crate on top, centred at 1.4, spans 1.0 to 1.8. The wall's near face is at z
// = 6.8, so props meant to be seen need a smaller z.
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

// Calls hooks at points of an animator state (normalised time), once each time it is entered.
class StateHooks : public StateBehaviour {
  public:
    // The time is a fraction of the state's length, not seconds. Hooks due in the same update run
    // in the order they were added here. Add them during setup only: a call from inside a running
    // hook could reallocate the vector that on_state_update is walking.
    void at(float normalized_time, std::function<void()> hook) {
        hooks_.push_back({normalized_time, std::move(hook), false});
    }
    // Rearms every hook and then checks at once, so a hook at time 0 runs on entry instead of
    // waiting for the next update. A hook whose time was not reached before the state was left is
    // dropped for that pass, not made up later.
    void on_state_enter(Animator& animator) override {
        for (Hook& h : hooks_)
            h.done = false;
        on_state_update(animator);
    }
    // Compares with >= because a frame seldom lands exactly on a hook's time; after a long frame
    // every hook passed in between runs in this one call.
    void on_state_update(Animator& animator) override {
        for (Hook& h : hooks_)
            if (!h.done && animator.normalized_time() >= h.time) {
                // Marked before the call, so a hook that leads back into this update does not run
                // a second time.
                h.done = true;
                if (h.call) h.call();
            }
    }

  private:
    struct Hook {
        float time;
        std::function<void()> call;
        bool done;
    };
    // Filled by at() and kept for the life of the behaviour; only the done flags change from one
    // pass through the state to the next.
    std::vector<Hook> hooks_;
};

// The bulb shines with its lamp's light.
class LampGlow : public Component {
  public:
    Ref<Light> light;
    Ref<MeshVisual> bulb;
    glm::vec3 base{1.0f, 0.8f, 0.45f};

  protected:
    // Works in the late pass, so an intensity changed during this frame's update already shows on
    // the bulb. The 0.55 is a floor that keeps the bulb visible when the light drops to 0.
    // Intensity 1 gives 0.85 of the base colour, and 1.5 gives exactly the base.
    void late_update() override {
        if (light && bulb) bulb->color = glm::vec4(base * (0.55f + 0.3f * light->intensity), 1.0f);
    }
};

// The counterpart of part() for objects without a mesh: pivots, hand targets and holders for
// several parts. Position and angles, in degrees, are local to the parent.
GameObject& place(Scene& scene, const char* name, GameObject& parent, glm::vec3 position,
                  glm::vec3 euler) {
    GameObject& go = scene.create(name, &parent);
    go.transform().set_local_position(position);
    go.transform().set_local_euler_angles(euler);
    return go;
}

void build_props(Scene& scene, GameObject& stage) {
    // A lamp on the wall over the barrel.
    GameObject& lamp = place(scene, "WallLamp", stage, {-5.4f, 2.7f, 6.6f}, {0, 0, 0});
    // Reaches from z = 6.57 to 6.87 in the stage, so its far end sinks into the wall face at 6.8
    // and leaves no gap.
    part(scene, "Bracket", lamp, MeshShape::Box, {0, 0.1f, 0.12f}, {0.12f, 0.12f, 0.3f},
         {0.15f, 0.15f, 0.16f, 1});
    part(scene, "Shade", lamp, MeshShape::Box, {0, 0.28f, 0}, {0.6f, 0.1f, 0.5f},
         {0.2f, 0.22f, 0.2f, 1});
    auto& bulb = lamp.add_component<MeshVisual>(MeshShape::Sphere, glm::vec3(0.36f));
    // The point light sits on this same object, at the centre of the sphere; a bulb that cast
    // shadows would enclose its own light.
    bulb.cast_shadows = false;
    auto& light = lamp.add_component<Light>();
    light.type = LightType::Point;
    light.range = 6.0f;
    light.color = {1.0f, 0.8f, 0.5f, 1.0f};
    lamp.add_component<Lightflicker>();
    auto& glow = lamp.add_component<LampGlow>();
    glow.light = light;
    glow.bulb = bulb;

    // A warning beacon on the crates that winds up and then turns steadily.
    GameObject& beacon = place(scene, "Beacon", stage, {3.9f, 1.95f, 4.2f}, {0, 0, 0});
    // Set 0.12 off the beacon's axis, because a lens centred on it would hardly show the turning.
    part(scene, "Lens", beacon, MeshShape::Box, {0.12f, 0, 0}, {0.14f, 0.16f, 0.1f},
         {1.0f, 0.45f, 0.1f, 1});
    part(scene, "Base", beacon, MeshShape::Box, {0, -0.1f, 0}, {0.3f, 0.06f, 0.3f},
         {0.15f, 0.15f, 0.16f, 1});
    auto& turn = beacon.add_component<Rotator>();
    // The keys are pairs of time and value: 0.5 at time 0, rising to 4 at time 2.
    turn.curve = AnimationCurve{{0.0f, 0.5f}, {2.0f, 4.0f}};
    turn.speed = 1.0f;
}

// The soldier's reload: his left hand leaves the rifle for the magazine pouch while the rifle
// tilts to the side, with the clicks of the magazine, every few seconds.
void build_reload(Scene& scene, GameObject& soldier, GameObject& rifle, LimbAim& left_arm) {
    // A child of the rifle, so the left hand's target follows when the rifle moves or tilts.
    GameObject& grip = place(scene, "LeftGrip", rifle, {0, -0.06f, 0.28f}, {0, 0, 0});
    left_arm.target = grip;
    auto& hands = soldier.add_component<menu_player_controller>();
    hands.gun = rifle;
    // Takes the rifle's present local pose as the pose to return to, so the rifle must already be
    // placed and turned when build_reload is called. This place and the reload place are children
    // of the soldier, as the rifle is, so their local poses can be compared directly.
    hands.gunposon_idle = place(scene, "GunIdlePlace", soldier, rifle.transform().local_position(),
                                rifle.transform().local_euler_angles());
    hands.gunpos = place(scene, "GunReloadPlace", soldier, {0.12f, 1.08f, 0.22f}, {-5, 55, 25});
    // Fixed to the soldier and not to the rifle, so the hand's goal stays at the body while the
    // rifle tilts.
    hands.leftik = place(scene, "MagazinePouch", soldier, {-0.12f, 0.98f, 0.2f}, {0, 0, 0});
    hands.lefthand = left_arm;
    rifle.add_component<Animation>().set_enabled(false);  // switched on by the reload

    auto& voice = soldier.add_component<AudioSource>();
    voice.clip = AudioClip("menu_rifle_reload", 1.2f);
    auto& sounds = soldier.add_component<menuplayer>();
    auto& animator = soldier.add_component<Animator>();
    // The two states lead into each other without end: 4 seconds of idling and 2.4 of reloading
    // make a cycle of 6.4 seconds. The transitions, the default state and the behaviours find a
    // state by its name, so a renamed state must be changed in each of these calls.
    animator.add_state("Idle", 4.0f);
    animator.add_state("Reload", 2.4f);
    animator.add_exit_transition("Idle", "Reload");
    animator.add_exit_transition("Reload", "Idle");
    animator.default_state = "Idle";
    animator.add_behaviour<PlaySoundScript>("Reload").soundClip =
        AudioClip("menu_rifle_reload", 1.2f);
    // With a state length of 2.4 seconds the hooks fall at 0.24 s (hand off the rifle), 1.2 s
    // (sound) and 2.04 s (hand back on). Keep ikon after ikoff and below 1, or the state could end
    // with the hand still off the rifle. Each hook tests its reference before using it.
    auto& hooks = animator.add_behaviour<StateHooks>("Reload");
    hooks.at(0.1f, [h = Ref<menu_player_controller>(hands)] {
        if (h) h->ikoff();
    });
    hooks.at(0.5f, [p = Ref<menuplayer>(sounds)] {
        if (p) p->AudioReloadplay();
    });
    hooks.at(0.85f, [h = Ref<menu_player_controller>(hands)] {
        if (h) h->ikon();
    });
}

// A soldier at ease with his rifle, facing the camera; feet at the origin.
GameObject& build_soldier(Scene& scene, GameObject& stage) {
    const glm::vec4 uniform{0.28f, 0.33f, 0.22f, 1};
    const glm::vec4 skin{0.78f, 0.6f, 0.48f, 1};
    const glm::vec4 dark{0.15f, 0.15f, 0.16f, 1};
    GameObject& soldier = scene.create("MenuPlayer", &stage);
    soldier.transform().set_local_position({-1.7f, 0, 1.2f});
    // The figure is modelled facing +Z, and a half turn would point it straight down -Z. Stopping
    // at 160 turns it towards the camera's x = 0: from x = -1.7 and z = 1.2 to the camera at z =
    // -3.6 the angle off -Z is about 19.5 degrees.
    soldier.transform().set_local_euler_angles({0, 160, 0});
    part(scene, "Leg L", soldier, MeshShape::Box, {-0.13f, 0.45f, 0}, {0.22f, 0.9f, 0.26f},
         uniform);
    part(scene, "Leg R", soldier, MeshShape::Box, {0.13f, 0.45f, 0}, {0.22f, 0.9f, 0.26f}, uniform);
    part(scene, "Boots", soldier, MeshShape::Box, {0, 0.06f, 0.04f}, {0.52f, 0.12f, 0.34f}, dark);
    part(scene, "Torso", soldier, MeshShape::Box, {0, 1.2f, 0}, {0.56f, 0.62f, 0.3f}, uniform);
    part(scene, "Vest", soldier, MeshShape::Box, {0, 1.22f, 0.02f}, {0.6f, 0.44f, 0.34f}, dark);
    // A pivot at the top of the arm: the 0.6 long arm is centred 0.3 below it, so turning the
    // shoulder swings the arm from its upper end. The right arm has no pivot and stays still; both
    // hang from 1.45 down to 0.85.
    GameObject& shoulder = place(scene, "Shoulder L", soldier, {-0.36f, 1.45f, 0.06f}, {0, 0, 0});
    part(scene, "Arm L", shoulder, MeshShape::Box, {0, -0.3f, 0}, {0.16f, 0.6f, 0.18f}, uniform);
    part(scene, "Arm R", soldier, MeshShape::Box, {0.36f, 1.15f, 0.06f}, {0.16f, 0.6f, 0.18f},
         uniform);
    part(scene, "Head", soldier, MeshShape::Sphere, {0, 1.68f, 0}, {0.3f, 0.3f, 0.3f}, skin);
    part(scene, "Helmet", soldier, MeshShape::Sphere, {0, 1.75f, 0}, {0.34f, 0.34f, 0.34f},
         uniform);
    GameObject& rifle = part(scene, "Rifle", soldier, MeshShape::Box, {0.05f, 1.0f, 0.26f},
                             {0.08f, 0.14f, 0.9f}, dark);
    // Must come before build_reload, which records this pose as the idle one.
    rifle.transform().set_local_euler_angles({-35, 20, 0});
    build_reload(scene, soldier, rifle, shoulder.add_component<LimbAim>());
    return soldier;
}

// Where the gun screens show their guns: a turntable on a pedestal in a room of its own, away
// from the yard, filmed by its own camera from where the yard's camera would see it, so that
// the screens' arrows and texts frame it the same way.
GameObject& build_gun_stage(Scene& scene, GameObject& stage, Camera& yard_camera) {
    const glm::vec4 wall{0.22f, 0.25f, 0.3f, 1};
    const glm::vec4 strip{0.55f, 0.34f, 0.12f, 1};
    GameObject& gun_stage = scene.create("GunsModleObject", &stage);
    // Both floors are 30 wide, so 80 units sideways leaves 50 between their edges, far beyond the
    // 7 unit range of the lamp in here.
    gun_stage.transform().set_local_position({-80.0f, 0, 2.4f});
    part(scene, "Pedestal", gun_stage, MeshShape::Box, {0, 0.5f, 0}, {0.9f, 1.0f, 0.9f},
         {0.2f, 0.22f, 0.26f, 1});
    part(scene, "Turntable", gun_stage, MeshShape::Box, {0, 1.03f, 0}, {0.8f, 0.06f, 0.8f},
         {0.95f, 0.55f, 0.1f, 1});
    part(scene, "Floor", gun_stage, MeshShape::Box, {0, -0.05f, -1}, {30, 0.1f, 18},
         {0.15f, 0.16f, 0.18f, 1});
    part(scene, "BackWall", gun_stage, MeshShape::Box, {0, 6, 3.5f}, {30, 12, 0.4f}, wall);
    part(scene, "WallStrip", gun_stage, MeshShape::Box, {0, 0.5f, 3.25f}, {30, 0.12f, 0.1f}, strip);
    GameObject& lamp = place(scene, "StageLamp", gun_stage, {0, 3.2f, -1.6f}, {0, 0, 0});
    auto& light = lamp.add_component<Light>();
    light.type = LightType::Point;
    light.range = 7.0f;
    light.color = {1.0f, 0.92f, 0.8f, 1.0f};

    GameObject& eye = scene.create("StageCamera", &gun_stage);
    // Shares its tag with the yard's camera. The stage is switched off at the end of this
    // function, so at the start only the yard's camera is active under that tag.
    eye.set_tag(Camera::kMainCameraTag);
    // Read after the room has been placed, since the camera is set in world coordinates. With the
    // stage at the origin the eye gets height 1.6 and z = 2.4 - 6 = -3.6, and looks at height 1.2
    // and z = 2, the same figures as the yard's camera. The -0.3 puts the turntable slightly right
    // of centre. Move one camera and the other must follow.
    const glm::vec3 room = gun_stage.transform().position();
    eye.transform().set_position(room + glm::vec3(-0.3f, 1.6f, -6.0f));
    eye.transform().look_at(room + glm::vec3(-0.3f, 1.2f, -0.4f));
    // Copies the colour as it is now, so the yard camera's background has to be set before this
    // function runs.
    eye.add_component<Camera>().background_color = yard_camera.background_color;
    gun_stage.add_component<PreviewStageView>().yard_camera = yard_camera;
    gun_stage.set_active(false);
    return gun_stage;
}

// Scatters the embers without a random generator, so the picture is the same on each run. They
// stand 1.4 apart from x = -5 to 4.8, and the remainder of i * 37 by 5 runs 0, 2, 4, 1, 3 and
// repeats, giving heights 1, 2.2, 3.4, 1.6 and 2.8. At z = 5.5 they float in front of the wall.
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

// Builds everything under m.stage and hands the menu the objects it works with through m.menu. The
// yard camera comes first and complete, because the gun stage copies its background and keeps a
// reference to it.
void build_menu_stage(MenuScene& m) {
    Scene& scene = m.scene;
    GameObject& camera = scene.create("MenuCamera", &m.stage);
    camera.set_tag(Camera::kMainCameraTag);
    camera.transform().set_position({0, 1.6f, -3.6f});
    camera.transform().look_at({0, 1.2f, 2});
    auto& yard_camera = camera.add_component<Camera>();
    yard_camera.background_color = {0.12f, 0.16f, 0.24f, 1};
    GameObject& sun = scene.create("Sun", &m.stage);
    sun.transform().set_euler_angles({50, -30, 0});
    sun.add_component<Light>().intensity = 1.1f;
    build_yard(scene, m.stage);
    build_props(scene, m.stage);
    m.menu.menu_player = build_soldier(scene, m.stage);
    m.menu.GunsModleObject = build_gun_stage(scene, m.stage, yard_camera);
    m.menu.menu_particle = build_embers(scene, m.stage);

    auto& music = scene.create("MenuMusic", &m.stage).add_component<AudioSource>();
    music.clip = AudioClip("music_menu", 96.0f);
    music.loop = true;
    // Keeps the music at its own volume when the listener's volume is changed.
    music.ignore_listener_volume = true;
    m.menu.music = music;

    GameObject& sky = scene.create("MenuSpawner", &m.stage);
    sky.transform().set_position({4.5f, 9, 12});
    sky.add_component<MainMenuSpawner>().parachutePrefab = menu_parachute_figure_template();
}

}  // namespace sp
