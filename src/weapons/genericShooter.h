#pragma once
// An ordinary hit-scan gun held by the player, on one weapon object of the rig. While active it
// reads the touch-input layer every frame, fires through the shooter kit's hit-scan component,
// plays its clips and sounds, reloads, moves the gun model between its hip, aim, run and
// retracted poses, zooms both cameras, throws grenades and strikes with the melee weapon, and
// reports its clip and reserve to the director and the rig.
//
// The fire clip paces the shots: a shot needs no clip of the gun to be playing.
//
// Implementation by concern: genericShooter.cpp (creation, start, ready sequence, messages,
// activation), genericShooter_frame.cpp (frame step, poses, aim toggle), genericShooter_fire.cpp
// (fire, muzzle flash, shells), genericShooter_reload.cpp (reload, grenade and melee routines).
#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/anim/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/scene3d/camera.h"
#include "engine/time/routine.h"
#include "kit/shooter/camera_recoil.h"
#include "kit/shooter/raycast_firer.h"
#include "player/playercontroller.h"

namespace sp {

class weaponselector;

class genericShooter : public Component {
  public:
    // ---- Configured fields (the scene sets them) ----
    glm::vec3 normalposition{0.0f};
    glm::vec3 aimposition{0.0f};
    glm::vec3 retractPos{0.0f};
    glm::vec3 runposition{0.0f};
    float runXrotation = 20;
    float runYrotation = 0;
    float runZrotation = 0;
    float aimFOV = 45;
    float normalFOV = 65;
    float weaponaimFOV = 20;
    float weaponnormalFOV = 32;
    float speed = 1;
    Ref<AudioSource> myAudioSource;
    Ref<AudioSource> fireAudioSource;
    AudioClip emptySound, fireSound, readySound, reloadSound;
    std::string fireAnim = "fire";
    std::string reloadAnim = "reload";
    std::string readyAnim = "ready";
    std::string hideAnim = "hide";
    float fireAnimSpeed = 1.1f;
    int projectilecount = 1;
    float spreadNormal = 0.08f;
    float spreadAim = 0.02f;
    float force = 500;
    float damage = 50;
    float range = 100;
    int ammo = 200;        // reserve; 999 from start on
    int currentammo = 20;  // clip; its scene value is also the clip size
    int clipSize = 20;     // overwritten with currentammo at start
    bool useshellejection = false;
    Prefab shell;
    Ref<GameObject> shellPos;
    float shellejectdelay = 0;
    Ref<GameObject> muzzle;
    Ref<GameObject> muzzlesmoke;  // carries a SmokeEmitter
    Ref<GameObject> clipShell;    // magazine model, hidden during a reload
    Ref<Camera> weaponcamera;
    Ref<GameObject> recoilCamera;
    Ref<GameObject> rayfirer;  // carries the hit-scan component and a camera
    Ref<GameObject> player;
    Ref<GameObject> grenadethrower;
    Ref<GameObject> meleeweapon;

    // ---- Run-time state ----
    float inaccuracy = 0.02f;
    float recoil = 0;
    float nextField = 65;
    float weaponnextfield = 32;
    glm::vec3 wantedrotation{0.0f};
    float step = 0;
    bool canaim = true;
    bool canfire = true;
    bool canreload = true;
    bool retract = false;
    bool isreloading = false;
    bool selected = true;  // not zoomed by the aim toggle
    bool playloop = false;
    bool zoomfire = false;
    int a = 0;  // frames of the last zoom-in presses
    int b = 0;  // frames of the last zoom-out presses
    int oldammo = 0;
    Ref<shooter::RaycastFirer> firer;
    Ref<playercontroller> playercontrol;
    Ref<weaponselector> inventory;
    Ref<shooter::CameraRecoil> recoilComponent;
    Ref<Animation> weaponanim;

    // ---- Operations ----
    void doNormal() { onstart(); }
    virtual void doRetract();
    void pickAmmo(int inventoryAmmo) { ammo = inventoryAmmo; }
    virtual void ammoplus();
    virtual void onstart();
    virtual void fire();
    virtual void reload();
    virtual void doswitch();
    virtual Routine setreload(float waitTime);
    virtual Routine deactivateShell(float waitTime);
    virtual Routine ejectshell(float waitTime);
    virtual Routine flashthemuzzle();
    virtual Routine setThrowGrenade();
    virtual Routine setMelee();

    // True while any clip of the gun plays (that is what paces shots and gates reloads).
    bool clip_playing() const;

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void on_enable() override;
    void on_disable() override;
    bool on_message(const Message& message) override;

    // Family differences the core steps read; the variants set them in their constructors.
    // A dry gun whose trigger is held stays reloadable while a handling sound plays, and
    // clicks only otherwise (the core clicks and locks the reload until the release).
    bool rearm_on_dry_click = false;
    // The aim assist's "detect" / "detectOff" crosshair triggers and the red crosshair.
    bool detection_cues = true;
    // After a grenade throw the gun tweens back to the hip (the others wait for a pose step).
    bool tween_back_after_throw = true;
    // The crosshair stays shown while the weapon camera aims (the core hides it then).
    bool crosshair_while_aiming = false;
    // How fast the fields of view follow their targets, per second.
    float fov_blend = 2.0f;

    // The other guns of the family derive from this one and replace the steps they do
    // differently; everything they do not replace is this gun's.

    // Frame step parts (genericShooter_frame.cpp).
    virtual void camera_step(float dt);
    virtual void request_step();
    virtual void pose_step();
    virtual void aim_toggle();
    // What a press of the aim toggle does (the press bookkeeping is aim_toggle's).
    virtual void toggle_zoom_in();
    virtual void toggle_zoom_out();
    virtual void rotation_step();
    virtual void empty_clip_step();
    virtual bool trigger_step();
    virtual void zoom_fire_step();

    // Shared helpers.
    static void stop_sources(std::initializer_list<const Ref<AudioSource>*> sources);
    // The ready sequence once the sources are stopped: the hit-scan settings, the rig's first
    // report, a reload cut short by a switch, the ready clip and sound; the magazine model and
    // the crosshair at its end only where the gun has them.
    void ready_sequence(bool show_magazine, bool show_crosshair);
    void zoom_out_bookkeeping(float tween_seconds);
    void zoom_out_by_step();
    // The switch of the guns that leave `recoil` and "inscope" alone: zoomed, up to ten steps
    // toward the aim pose; otherwise one step back toward the hip.
    void switch_by_steps();
    // One muzzle flash: a smoke puff and the flash shown at a random roll for 0.05 s;
    // `kick_fov` also narrows the rayfirer camera's view meanwhile.
    Routine flash(Ref<GameObject> flash_object, Ref<GameObject> smoke, bool kick_fov);
    void rest_rayfirer_fov() const;
    // One shell at `port` after `waitTime`, pushed and turned away.
    Routine eject_from(Ref<GameObject> port, float waitTime);
    void release_interrupted_reload();
    void normal_fields() {
        nextField = normalFOV;
        weaponnextfield = weaponnormalFOV;
    }
    void aim_fields() {
        nextField = aimFOV;
        weaponnextfield = weaponaimFOV;
    }
    void move_towards_local(glm::vec3 target, float max_step);
    void tween_to(glm::vec3 target, float seconds);
    void set_inscope(float value) const;
    void show_aim(bool show) const;
    void report_ammo() const;
    void report_reserve() const;
    // The rig's counter shows the clip from the frame it changes.
    void report_clip() const;
    // One round out of the clip, on the rig's counter at once.
    void spend_round() {
        currentammo -= 1;
        report_clip();
    }
    virtual void set_crosshair_triggers(bool firing) const;
    void play_handling(const AudioClip& clip) const;
    bool running() const;
    static bool held(std::string_view control);
    static bool aim_pressed();
};

}  // namespace sp
