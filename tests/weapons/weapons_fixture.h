#pragma once
// A small gameplay scene around the weapon rig: a bare match director with its HUD texts, the
// player object (mover, a switched-off playercontroller whose flags the tests set by hand),
// the main and weapon cameras, and the rig built by the scene builder from a catalogue of
// quick guns (fire clip 0.1 s at speed 1, reload 0.6 s, ready and hide 0.2 s, clip of 20).
// Driven by scripted touch input; every sound that starts is recorded by clip name.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/gun_catalogue.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/engine_fixture.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/scene3d/camera.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "match/GameManager.h"
#include "player/playercontroller.h"
#include "scenes/guns/weapon_rig_builder.h"
#include "scenes/physics_parts.h"
#include "store/keys.h"
#include "weapons/AutoAiming.h"
#include "weapons/AutoFire.h"

namespace sp::test {

// Every rig gun with quick clips, so timings are a few frames.
inline GunCatalogue quick_catalogue() {
    GunCatalogue catalogue;
    catalogue.file = "quick";
    for (int category = 0; category < 4; ++category)
        for (int i = 0; i < kCategoryGunCounts[static_cast<size_t>(category)]; ++i) {
            GunData g;
            g.category = category;
            g.index = i;
            g.weapon_index = static_cast<int>(catalogue.guns.size());
            g.name = "Gun" + std::to_string(g.weapon_index);
            g.clip = 20;
            g.damage = 10;
            g.spread_normal = 0.08f;
            g.spread_aim = 0.02f;
            g.range = 100;
            g.force = 0;
            g.fire_clip = 0.1f;
            g.fire_speed = 1.0f;
            g.reload_clip = 0.6f;
            g.ready_clip = 0.2f;
            g.hide_clip = 0.2f;
            g.fire_sound = {"shot", 0.05f};
            g.reload_sound = {"reload", 0.3f};
            g.ready_sound = {"ready", 0.1f};
            g.empty_sound = {"dry", 0.2f};
            catalogue.guns.push_back(g);
        }
    catalogue.grenades.push_back({"Frag", 0, 17, 3.0f, 100.0f, 4.0f, 10.0f, {}, {}, {}});
    return catalogue;
}

// Everything the rig builder configured on a gun, onto a replacement the test puts in its place.
inline void copy_setup(const genericShooter& from, genericShooter& to) {
    to.normalposition = from.normalposition;
    to.aimposition = from.aimposition;
    to.retractPos = from.retractPos;
    to.runposition = from.runposition;
    to.myAudioSource = from.myAudioSource;
    to.fireAudioSource = from.fireAudioSource;
    to.emptySound = from.emptySound;
    to.fireSound = from.fireSound;
    to.readySound = from.readySound;
    to.reloadSound = from.reloadSound;
    to.fireAnimSpeed = from.fireAnimSpeed;
    to.projectilecount = from.projectilecount;
    to.spreadNormal = from.spreadNormal;
    to.spreadAim = from.spreadAim;
    to.force = from.force;
    to.damage = from.damage;
    to.range = from.range;
    to.currentammo = from.currentammo;
    to.clipSize = from.clipSize;
    to.useshellejection = from.useshellejection;
    to.shell = from.shell;
    to.shellPos = from.shellPos;
    to.shellejectdelay = from.shellejectdelay;
    to.muzzle = from.muzzle;
    to.muzzlesmoke = from.muzzlesmoke;
    to.clipShell = from.clipShell;
    to.weaponcamera = from.weaponcamera;
    to.recoilCamera = from.recoilCamera;
    to.rayfirer = from.rayfirer;
    to.player = from.player;
    to.grenadethrower = from.grenadethrower;
    to.meleeweapon = from.meleeweapon;
}

class WeaponsTest : public EngineTest {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    ScriptedInput* script = nullptr;
    std::vector<std::string> played;
    GunCatalogue catalogue = quick_catalogue();
    GameManager* director = nullptr;
    playercontroller* body = nullptr;
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    BuiltWeaponRig built;

    void SetUp() override {
        reset_statics();
        engine.prefs().set_int(keys::FirstTimeMode0, 3);  // no first-match cutscene
        LevelSelection::currentMode = GameMode::Campaign;
        LevelSelection::currentMap = 1;
        auto backend = std::make_unique<ScriptedInput>();
        script = backend.get();
        engine.input().set_backend(std::move(backend));
        engine.service<AudioListener>().set_backend(std::make_unique<PlayedClips>(&played));
    }
    void TearDown() override {
        EngineTest::TearDown();
        reset_statics();
    }
    static void reset_statics() {
        LevelSelection::reset_statics();
        MainMenuManager::reset_statics();
        GameManager::instance.reset();
        GameManager::headshotLvlScore = 0;
        AutoAiming::ins.reset();
        AutoFire::instance.reset();
    }

    // Builds the scene; `configure` runs before any awake. Then runs the first frame.
    void build(const std::function<void()>& configure = {}) {
        {
            Scene::BuildScope scope(scene());
            build_director();
            build_player();
            built = build_weapon_rig(scene(), catalogue, targets());
            if (configure) configure();
        }
        frames(1);
    }

    weaponselector& rig() { return *built.rig; }
    // The gun of the family the rig builder put on `weapon` for its catalogue behaviour.
    template <class Gun>
    Gun& family_gun(int weapon) {
        auto* found = dynamic_cast<Gun*>(&gun(weapon));
        if (!found) ADD_FAILURE() << "weapon " << weapon << " has another behaviour";
        return *found;
    }
    genericShooter& gun(int weapon) { return *built.guns[static_cast<size_t>(weapon)]; }
    GameObject& weapon(int index) { return *rig().Weapons[static_cast<size_t>(index)]; }
    bool active(int index) { return weapon(index).active_self(); }
    std::vector<int> active_weapons() {
        std::vector<int> out;
        for (int i = 0; i < rig().weapon_count(); ++i)
            if (active(i)) out.push_back(i);
        return out;
    }
    std::vector<int> shown_buttons() {
        std::vector<int> out;
        for (size_t i = 0; i < built.gun_buttons.size(); ++i)
            if (built.gun_buttons[i]->game_object().active_self())
                out.push_back(static_cast<int>(i));
        return out;
    }
    bool aim_shown() { return built.aim && built.aim->active_self(); }
    void wait_for(float s) { frames(static_cast<int>(std::ceil(s / kDt - 1e-3f))); }
    // Runs frames until the weapon is active and its gun idle (ready clip over).
    void until_ready(int weapon_index, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (active(weapon_index) && !gun(weapon_index).clip_playing()) return;
            frames(1);
        }
        FAIL() << "weapon " << weapon_index << " never got ready";
    }
    int count_played(std::string_view clip) const {
        int n = 0;
        for (const std::string& p : played)
            if (p == clip) ++n;
        return n;
    }
    void loadout(int first, int second, int third, int fourth) {
        engine.prefs().set_int(keys::FirstItem, first);
        engine.prefs().set_int(keys::SecondItem, second);
        engine.prefs().set_int(keys::ThirdItem, third);
        engine.prefs().set_int(keys::FourthItem, fourth);
    }
    // A box on the bots' layer tagged "HitBox", straight ahead of the camera.
    GameObject& target_box(float distance, int layer = kNpcsLayer, const char* tag = "HitBox") {
        GameObject& go = scene().create("Target");
        go.set_layer(layer);
        go.set_tag(tag);
        go.transform().set_position(camera->transform().position() + glm::vec3(0, 0, distance));
        go.add_component<BoxCollider>().set_size(glm::vec3(1.0f));
        return go;
    }

  private:
    void build_director() {
        GameObject& go = scene().create("GameManager");
        director = &go.add_component<GameManager>();
        GameObject& hud = scene().create("HUD");
        director->ammo_text = scene().create("AmmoText", &hud).add_component<Text>();
        director->granedcount = scene().create("GrenadeCount", &hud).add_component<Text>();
        GameObject& pickup = scene().create("PickupText", &hud);
        director->picked_ammo_text = pickup.add_component<Text>();
        pickup.set_active(false);
        auto& sound = scene().create("PickupSound", &go).add_component<AudioSource>();
        sound.play_on_awake = false;
        sound.clip = AudioClip("pickup", 0.5f);
        director->pickupsound = sound;
    }

    void build_player() {
        player = &scene().create("Player");
        player->set_tag("Player");
        player->set_layer(kPlayerLayer);
        add_character(*player, 0.4f, 2.0f);
        body = &player->add_component<playercontroller>();
        body->set_enabled(false);  // its flags are set by the tests
        camera = &scene().create("MainCamera", player);
        camera->set_tag(Camera::kMainCameraTag);
        camera->transform().set_local_position({0.0f, 1.6f, 0.0f});
        camera->add_component<Camera>().set_field_of_view(65.0f);
        GameObject& weapon_camera = scene().create("WeaponCamera", camera);
        weapon_camera.add_component<Camera>().set_field_of_view(32.0f);
        GameObject& holder = scene().create("Weapons", &weapon_camera);
        body->weaponroot = holder;
    }

    WeaponRigTargets targets() {
        WeaponRigTargets t;
        t.player = player;
        t.camera = camera;
        t.weapon_camera = camera->transform().find("WeaponCamera")->game_object();
        t.holder = camera->transform().find("WeaponCamera/Weapons")->game_object();
        t.hud_canvas = scene().create("Canvas");
        t.director = director;
        return t;
    }
};

// One gun of the family on the rig's first pistol, built by the rig builder from the
// catalogue behaviour the fixture's SetUp names.
template <class Gun>
class FamilyGunTest : public WeaponsTest {
  protected:
    static constexpr int kGun = 0;
    Ref<Gun> held;

    // `more` adjusts the gun before any awake.
    void build_family(const std::function<void(Gun&)>& more = {}) {
        build([this, more] {
            Gun& g = family_gun<Gun>(kGun);
            held = g;
            if (more) more(g);
        });
    }
    // The gun in hand and idle.
    Gun& ready_family(const std::function<void(Gun&)>& more = {}) {
        build_family(more);
        wait_for(0.55f);  // past the rig's own start-up switch
        rig().selecweapon(kGun);
        until_ready(kGun);
        return *held;
    }
    void until_idle(Gun& g, int limit = 120) {
        for (int i = 0; i < limit && (g.isreloading || g.clip_playing()); ++i)
            frames(1);
    }
    // One trigger frame from idle.
    void shoot(Gun& g) {
        until_idle(g);
        script->tap("Fire1");
        frames(1);
    }
    int count_named(std::string_view name) {
        int n = 0;
        for (const auto& object : scene().objects())
            if (object->name() == name && !object->destroying()) ++n;
        return n;
    }
    // Objects of that name on screen: hidden pooled copies do not count.
    int count_shown(std::string_view name) {
        int n = 0;
        for (const auto& object : scene().objects())
            if (object->name() == name && object->active_in_hierarchy() && !object->destroying())
                ++n;
        return n;
    }
};

}  // namespace sp::test
