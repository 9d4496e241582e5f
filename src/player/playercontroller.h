#pragma once
// The player's body: touch input to movement (walk, sprint, crouch, crouch-aim, jump, ladder,
// gravity), movement and pain sounds, hit points and their display, the pick-ups the body
// walks into, and death (a respawn in team deathmatch, the director's loss otherwise).
//
// The same object carries the character mover and playerrotate. Implementation by concern:
// playercontroller.cpp (frame order, heading, display, pain flash, messages),
// playercontroller_movement.cpp (ladder, ground and air, posture, jump, sprint, landing),
// playercontroller_damage.cpp (damage, healing, death, hit direction),
// playercontroller_pickups.cpp and playercontroller_respawn.cpp.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/physics/character_controller.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/playerrotate.h"

namespace sp {

class GameManager;

class playercontroller : public Component {
  public:
    // ---- Configured fields (the scene sets them) ----
    bool respondstoInput = true;  // false zeroes horizontal movement
    Ref<GameObject> mycamera;     // its yaw defines forward; required
    float jumpHeight = 2;         // take-off speed, units per second
    float jumpinterval = 1.5f;    // seconds between jumps, and the wait after landing
    float nextjump = 1.2f;        // earliest game time of the next jump
    float hitpoints = 1000;       // tenths of the displayed health: 1000 shows as 100
    Ref<Text> healthtext;
    std::vector<AudioClip> hurtsounds;  // at least two
    Ref<Image> painflashtexture;
    Ref<GameObject> recoilCamera;  // the guns take their camera recoil from it
    float gravity = 20;
    float speed = 4;  // current horizontal speed; normalspeed on the first frame
    float normalspeed = 4;
    float runspeed = 8;
    float crouchspeed = 1;
    float crouchHeight = 1;
    float normalHeight = 2;
    float dampTime = 2;  // damping of the animators' "speed"
    bool climbladder = false;
    glm::vec3 ladderposition{0.0f};  // pulled towards while climbing
    glm::vec3 ladderforward{0.0f, 0.0f, 1.0f};
    glm::vec3 climbdirection{0.0f, 1.0f, 0.0f};  // "Vertical" moves along it
    float climbspeed = 2;
    Ref<Image> crouchbtn;             // green while crouched, white standing
    Ref<GameObject> uncrouchbtn;      // shown only while crouched
    Ref<AudioSource> myAudioSource;   // movement: loops, jump take-off
    Ref<AudioSource> myAudioSource2;  // voice and impacts: pain, landing, leaving the ground
    AudioClip walkloop, runloop, crouchloop, climbloop;
    AudioClip jumpclip, landclip;
    float falldamage = 0;          // fall damage factor
    float falltreshold = 2;        // seconds in the air before a landing hurts
    Ref<GameObject> weaponroot;    // its Animator gets the movement parameters
    Ref<GameObject> head;          // likewise
    uint32_t mask = 0;             // layers that count as a ceiling for the crouch check
    Ref<GameObject> sprintButton;  // shown only while moving forward
    Ref<GameObject> aimbutton;
    std::string aim_control = "Aim";  // the touch control behind aimbutton
    Prefab DamageIndicator;           // the hit-direction arrow
    Ref<GameObject> MainCanvas;       // receives the arrows
    // Told of grenades picked up, so the weapon rig can throw them in this match too.
    std::function<void(int)> grenades_picked;

    // ---- Run-time state ----
    Ref<GameObject> reference;  // carries the camera's yaw only
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 moveDirection{0.0f};  // its vertical part persists between frames
    glm::vec3 targetDirection{0.0f};
    glm::vec3 targetVelocity{0.0f};
    glm::vec3 localvelocity{0.0f};
    glm::vec3 addVector{0.0f};
    bool crouching = false;
    bool aimingandcrouching = false;  // crouch-aim
    bool running = false;
    bool canrun = true;
    bool canrun2 = true;
    bool canclimb = true;
    float airTime = 0;
    bool prevGrounded = false;
    float nextcheck = 0;  // earliest game time of the next landing sound
    bool paintrue = false;
    int spawnpoint = 0;
    Ref<CharacterController> controller;  // the mover; required
    Ref<playerrotate> rotatescript;
    Ref<Animator> weaponanimator;
    Ref<Animator> headanimator;
    // Raised while on a ladder; the weapon rig follows it into its own hideweapons.
    bool hideweapons = false;

    // ---- Operations ----
    void Damage(float damage);
    void healthup();
    void crouchcheck();
    Routine RespawnPlayer();
    void AttackerDirection(GameObject* attacker);
    void ApplyHitDirection(Transform* hitTransform);
    void wait();

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    void on_trigger_enter(Collider& other) override;
    bool on_message(const Message& message) override;

  private:
    void check_required();
    void update_heading();
    void climb_step(float v);
    void ground_and_air_step(float h, float v);
    void grounded_step();
    void posture_step();
    void jump_step();
    void footstep_step();
    void sprint_step();
    void death_step();
    void animate(bool grounded);
    void ground_contact_step();
    void update_display();
    void pain_flash_step();
    void view_height_step();
    void play_hurt_sound();
    void switch_clip(const AudioClip& clip);
    void keep_looping();
    void set_jump_parameter(bool jump);
    void pick_up(GameObject& pickup);
    void show_pickup_message(const char* message);
    bool moving() const;

    bool warned_mover_ = false;
    bool warned_camera_ = false;
    bool warned_director_ = false;
    bool warned_hurt_ = false;
    float standing_eye_ = 0.0f;  // the view's height over the feet when standing
    bool view_on_body_ = false;  // mycamera rides on this body, so a crouch lowers it
    // The view rotation the heading was last taken from.
    glm::quat heading_view_{1.0f, 0.0f, 0.0f, 0.0f};
    bool heading_known_ = false;
};

}  // namespace sp
