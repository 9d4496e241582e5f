/*
 * Puts a complete player into a fresh scene and lets tests drive it by touch and observe it
 * through pointers. SetUp clears state left by earlier tests and installs the scripted input and
 * the recording audio backend. A test may then set options such as with_rotate before it calls
 * build, which makes the floor, the director and the player in that order and steps one frame.
 * After that, land brings the body to rest, and the tests read the player, the director's widgets
 * and the list of played clips.
 */
#pragma once
// A small gameplay scene for the player body: a floor box, a match director with the HUD
// widgets the player touches, and the player object with its mover, two sound sources,
// animators, HUD widgets and a playercontroller, all driven by scripted touch input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/engine_fixture.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/util/mathf.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuManager.h"
#include "match/GameManager.h"
#include "player/playercontroller.h"
#include "player/playerrotate.h"
#include "store/keys.h"
#include "weapons/AutoAiming.h"

namespace sp::test {

class PlayerTest : public EngineTest {
  protected:
    // Seconds in one frame at 60 frames a second, so 30 frames make 0.5 s.
    static constexpr float kDt = 1.0f / 60.0f;

    // Not owned: the input service holds the backend from SetUp on, and this pointer is good only
    // as long as that backend stays installed.
    ScriptedInput* script = nullptr;
    // The audio backend is handed this vector's address in SetUp, and count_played searches it by
    // clip name.
    std::vector<std::string> played;
    GameManager* director = nullptr;
    playercontroller* player = nullptr;
    CharacterController* mover = nullptr;
    GameObject* camera = nullptr;
    // Read while the player is being built, so a test has to set it before calling build.
    bool with_rotate = false;  // add playerrotate (and the aim assist it needs)

    void SetUp() override {
        // These are statics, which keep their values from one test to the next in the same
        // process. Without the resets, a test's result could depend on which tests ran before it.
        LevelSelection::reset_statics();
        MainMenuManager::reset_statics();
        GameManager::instance.reset();
        GameManager::headshotLvlScore = 0;
        AutoAiming::ins.reset();
        engine.prefs().set_int(keys::FirstTimeMode0, 3);  // no first-match cutscene
        LevelSelection::currentMode = GameMode::Campaign;
        LevelSelection::currentMap = 1;
        auto backend = std::make_unique<ScriptedInput>();
        // The raw pointer has to be taken before the move below, which leaves backend empty.
        script = backend.get();
        engine.input().set_backend(std::move(backend));
        engine.service<AudioListener>().set_backend(std::make_unique<PlayedClips>(&played));
    }

    // Builds the scene with the player's feet at `start`, then runs the first frame.
    void build(glm::vec3 start = {0.0f, 0.0f, 0.0f}) {
        {
            // The scope covers the whole construction and closes before the first frame runs.
            // Inside it the director must come before the player, because build_player stores the
            // camera in the director.
            Scene::BuildScope scope(scene());
            GameObject& floor = scene().create("Floor");
            // At 1 unit thick and centred at -0.5, the floor has its top at y = 0, level with the
            // default start.
            floor.transform().set_position({0.0f, -0.5f, 0.0f});
            floor.add_component<BoxCollider>().set_size({200.0f, 1.0f, 200.0f});
            build_director();
            build_player(start);
        }
        frames(1);
    }

    // Steps frames until the body stands on the ground (at most `limit` frames).
    bool land(int limit = 600) {
        // A body that already stands on the ground returns at once, without a step. The default
        // limit of 600 frames is 10 s at 60 frames a second.
        for (int i = 0; i < limit; ++i) {
            if (player->prevGrounded) return true;
            frames(1);
        }
        // The loop looks before each step, so the outcome of the last step still has to be read
        // here.
        return player->prevGrounded;
    }

    int count_played(std::string_view clip) const {
        // The name has to match exactly, and repeated plays count one by one.
        int n = 0;
        for (const std::string& p : played)
            if (p == clip) ++n;
        return n;
    }
    static bool shown(const Ref<GameObject>& object) {
        // An empty reference counts as not shown, and so does an object that is on itself but has
        // a parent switched off.
        return object && object->active_in_hierarchy();
    }
    float now() { return engine.time().time(); }

  private:
    GameObject& hud_object(const char* name, bool active = true) {
        GameObject& go = scene().create(name);
        // Widgets built inactive let a test see the game switch them on.
        go.set_active(active);
        return go;
    }
    AudioSource& source(GameObject& parent, const char* name) {
        auto& a = scene().create(name, &parent).add_component<AudioSource>();
        // Keeps the source quiet at the start, so that it sounds only when something asks it to
        // play.
        a.play_on_awake = false;
        return a;
    }
    Animator& animator(const char* name) {
        auto& a = scene().create(name).add_component<Animator>();
        // The parameters are declared up front. The callers keep just the game object, since
        // weaponroot and head are set to objects rather than to animators.
        a.add_bool("jump");
        a.add_bool("grounded");
        a.add_float("speed");
        return a;
    }

    void build_director() {
        GameObject& go = scene().create("GameManager");
        // Has to be set before build_player runs, which writes through this pointer.
        director = &go.add_component<GameManager>();
        director->healthSlider = hud_object("HealthSlider").add_component<Image>();
        director->healthbtn = hud_object("MedkitButton", false);
        director->picked_ammo_text = hud_object("PickupText", false).add_component<Text>();
        director->grnadebutton = hud_object("GrenadeButton", false);
        director->grenadeTextCount = hud_object("GrenadeText").add_component<Text>();
        director->respawnImage = hud_object("RespawnImage", false);
        director->playerbody = hud_object("PlayerBody", false);
        director->pickupsound = source(go, "PickupSound");
        director->pickupsound->clip = AudioClip("pickup", 0.5f);
    }

    // Requires the director to exist already. The two sound sources are made as children of the
    // body, while the camera and the widgets stand on their own in the scene.
    void build_player(glm::vec3 start) {
        camera = &scene().create("PlayerCamera");
        director->playercamera = *camera;
        GameObject& body = scene().create("Player");
        body.set_layer(kPlayerLayer);
        body.transform().set_position(start);
        mover = &body.add_component<CharacterController>();
        // With the centre at 1 and a height of 2, the bottom is at 1 - 2 / 2 = 0, so the body's
        // position is the position of its feet.
        mover->set_center({0.0f, 1.0f, 0.0f});
        mover->set_height(2.0f);
        if (with_rotate) {
            auto& rotate = body.add_component<playerrotate>();
            // The aim assist sits on the camera, not on the body, and is handed over as soon as it
            // is created.
            rotate.autoaim = camera->add_component<AutoAiming>();
        }
        player = &body.add_component<playercontroller>();
        player->mycamera = *camera;
        player->myAudioSource = source(body, "Steps");
        player->myAudioSource2 = source(body, "Voice");
        // Each clip has its own name, so a test can tell which of them was played.
        player->hurtsounds = {AudioClip("hurt0", 0.4f), AudioClip("hurt1", 0.4f),
                              AudioClip("hurt2", 0.4f)};
        player->walkloop = AudioClip("walk", 1.0f);
        player->runloop = AudioClip("run", 1.0f);
        player->crouchloop = AudioClip("crouch", 1.0f);
        player->climbloop = AudioClip("climb", 1.0f);
        player->jumpclip = AudioClip("jump", 0.3f);
        player->landclip = AudioClip("land", 0.3f);
        player->healthtext = hud_object("HealthText").add_component<Text>();
        player->painflashtexture = hud_object("PainFlash", false).add_component<Image>();
        player->crouchbtn = hud_object("CrouchButton").add_component<Image>();
        player->uncrouchbtn = hud_object("StandButton", false);
        player->sprintButton = hud_object("SprintButton", false);
        player->aimbutton = hud_object("AimButton");
        player->weaponroot = animator("WeaponRoot").game_object();
        player->head = animator("Head").game_object();
        // Holds the default layer's bit alone, which leaves out the player layer that the body was
        // put on above.
        player->mask = layer_bit(kDefaultLayer);
    }
};

}  // namespace sp::test
